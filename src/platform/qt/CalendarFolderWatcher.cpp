/*
 * Keeps a file system watcher in step with the folders and files it is given and passes each
 * reported change to one handler, with true for a file and false for a folder. Two helpers support
 * that: jobs go to a single background thread and hand back a function for the watcher's thread,
 * and an action can be put off until changes stop coming. All three rest on Qt objects made in the
 * constructor, so without an application object every call does nothing.
 */
#include "CalendarFolderWatcher.h"

#include <QCoreApplication>
#include <QSet>
#include <QStringList>

namespace platform {

namespace {

    // Editors save in several steps; one look after they are done is enough.
    constexpr int quietSpellMilliseconds = 50;

    QStringList pathList(const std::vector<std::string>& paths)
    {
        QStringList list;
        list.reserve(static_cast<qsizetype>(paths.size()));
        for (const std::string& path : paths)
            list.append(QString::fromStdString(path));
        return list;
    }

} // namespace

CalendarFolderWatcher::CalendarFolderWatcher(ChangeHandler handler)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;
    worker_ = new QThreadPool(application);
    // With one thread, jobs never overlap.
    worker_->setMaxThreadCount(1);
    watcher_ = new QFileSystemWatcher(application);
    quietSpell_ = new QTimer(application);
    quietSpell_->setSingleShot(true);
    quietSpell_->setInterval(quietSpellMilliseconds);
    // The action is moved out before it runs, so it can itself call afterQuietSpell without
    // overwriting the function being executed.
    QObject::connect(quietSpell_, &QTimer::timeout, watcher_, [this] {
        if (std::function<void()> action = std::move(quietAction_))
            action();
    });
    QObject::connect(watcher_, &QFileSystemWatcher::fileChanged, watcher_,
        [handler](const QString& path) { handler(path.toStdString(), true); });
    QObject::connect(watcher_, &QFileSystemWatcher::directoryChanged, watcher_,
        [handler](const QString& path) { handler(path.toStdString(), false); });
}

CalendarFolderWatcher::~CalendarFolderWatcher()
{
    // The pool goes first: its destructor waits for running jobs, which still post their results
    // to the watcher.
    delete worker_.data();
    delete watcher_.data();
    delete quietSpell_.data();
}

CalendarFolderWatcher::Watched CalendarFolderWatcher::watch(
    const std::vector<std::string>& folders, const std::vector<std::string>& files)
{
    if (!watcher_)
        return {};
    const QStringList wantedFolders = pathList(folders);
    const QStringList wantedFiles = pathList(files);
    QSet<QString> wanted(wantedFolders.begin(), wantedFolders.end());
    wanted.unite(QSet<QString>(wantedFiles.begin(), wantedFiles.end()));

    // Qt drops a file that was deleted or renamed from its list, so a file that an editor replaced
    // turns up as missing below and is added again.
    QStringList watched = watcher_->directories() + watcher_->files();
    QStringList unwanted;
    for (const QString& path : watched) {
        if (!wanted.contains(path))
            unwanted.append(path);
    }
    if (!unwanted.isEmpty())
        watcher_->removePaths(unwanted);
    // This still lists the paths just removed, which does no harm because none of them is wanted.
    // With A and B watched and B and C wanted, A is removed, C is added and B stays untouched.
    const QSet<QString> already(watched.begin(), watched.end());
    QStringList missing;
    for (const QString& path : wanted) {
        if (!already.contains(path))
            missing.append(path);
    }
    Watched result { true, !missing.isEmpty() };
    // addPaths returns the paths it could not watch, so an empty list means that all were added.
    if (!missing.isEmpty())
        result.complete = watcher_->addPaths(missing).isEmpty();
    return result;
}

void CalendarFolderWatcher::runInBackground(Job job)
{
    if (!worker_)
        return;
    QObject* context = watcher_;
    worker_->start([job = std::move(job), context] {
        std::function<void()> done = job();
        QMetaObject::invokeMethod(context, std::move(done), Qt::QueuedConnection);
    });
}

void CalendarFolderWatcher::afterQuietSpell(std::function<void()> action)
{
    if (!quietSpell_)
        return;
    quietAction_ = std::move(action);
    // Starting a running timer begins the wait anew: calls at 0, 30 and 60 ms lead to one run at
    // about 110 ms, with the last action.
    quietSpell_->start();
}

} // namespace platform

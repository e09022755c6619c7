#include "CalendarFolderWatcher.h"

#include <QCoreApplication>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace platform {

namespace {

    // Editors save in several steps; one look after they are done is enough.
    constexpr int quietSpellMilliseconds = 50;
    // Paths per QFileSystemWatcher: small enough for its lookups to stay cheap, large enough for a few
    // inotify instances (128 per user by default) to cover tens of thousands of files.
    constexpr qsizetype pathsPerWatcher = 1024;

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
    : handler_(std::move(handler))
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;
    worker_ = new QThreadPool(application);
    worker_->setMaxThreadCount(1);
    quietSpell_ = new QTimer(application);
    quietSpell_->setSingleShot(true);
    quietSpell_->setInterval(quietSpellMilliseconds);
    QObject::connect(quietSpell_, &QTimer::timeout, quietSpell_, [this] {
        if (std::function<void()> action = std::move(quietAction_))
            action();
    });
}

CalendarFolderWatcher::~CalendarFolderWatcher()
{
    delete worker_.data();
    for (const QPointer<QFileSystemWatcher>& watcher : watchers_)
        delete watcher.data();
    delete quietSpell_.data();
}

CalendarFolderWatcher::Watched CalendarFolderWatcher::watch(
    const std::vector<std::string>& folders, const std::vector<std::string>& files)
{
    if (!quietSpell_)
        return {};
    const QStringList wantedFolders = pathList(folders);
    const QStringList wantedFiles = pathList(files);
    QSet<QString> wanted(wantedFolders.begin(), wantedFolders.end());
    wanted.unite(QSet<QString>(wantedFiles.begin(), wantedFiles.end()));

    // What the watchers have now: a file that was replaced or deleted has left its watcher's list.
    QSet<QString> watched;
    for (const QPointer<QFileSystemWatcher>& watcher : watchers_) {
        if (!watcher)
            continue;
        QStringList unwanted;
        for (const QStringList& paths : { watcher->files(), watcher->directories() }) {
            for (const QString& path : paths) {
                if (wanted.contains(path))
                    watched.insert(path);
                else
                    unwanted.append(path);
            }
        }
        if (!unwanted.isEmpty())
            watcher->removePaths(unwanted);
    }
    QStringList missing;
    for (const QString& path : wanted) {
        if (!watched.contains(path))
            missing.append(path);
    }
    if (missing.isEmpty())
        return { true, false };
    const qsizetype count = missing.size();
    const qsizetype failed = add(std::move(missing));
    // A path that could not be watched leaves the watch incomplete, and every fetch checks the files itself.
    return { failed == 0, failed < count };
}

qsizetype CalendarFolderWatcher::add(QStringList paths)
{
    // A folder's files side by side, for the lookups' sake.
    std::sort(paths.begin(), paths.end());
    qsizetype failed = 0;
    qsizetype next = 0;
    for (std::size_t index = 0; next < paths.size(); ++index) {
        QFileSystemWatcher* watcher = index < watchers_.size() ? watchers_[index].data() : makeWatcher();
        if (!watcher)
            continue;
        const qsizetype room = pathsPerWatcher - watcher->files().size() - watcher->directories().size();
        if (room <= 0)
            continue;
        failed += watcher->addPaths(paths.mid(next, room)).size();
        next += room;
    }
    return failed;
}

QFileSystemWatcher* CalendarFolderWatcher::makeWatcher()
{
    auto* watcher = new QFileSystemWatcher(QCoreApplication::instance());
    QObject::connect(watcher, &QFileSystemWatcher::fileChanged, watcher,
        [handler = handler_](const QString& path) { handler(path.toStdString(), true); });
    QObject::connect(watcher, &QFileSystemWatcher::directoryChanged, watcher,
        [handler = handler_](const QString& path) { handler(path.toStdString(), false); });
    watchers_.emplace_back(watcher);
    return watcher;
}

void CalendarFolderWatcher::runInBackground(Job job)
{
    if (!worker_)
        return;
    QObject* context = quietSpell_;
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
    quietSpell_->start();
}

} // namespace platform

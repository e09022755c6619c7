#include "CalendarCatalog.h"

#include "CalendarSourcePaths.h"
#include "CatalogSnapshot.h"
#include <platform/core/FaultLine.h>
#include <platform/core/MainThread.h>
#include <platform/eventstore/index/CalendarSnapshot.h>
#include <platform/eventstore/qt/CalendarFolderWatcher.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <malloc.h>

#include <algorithm>
#include <thread>

namespace platform {

namespace {

    // Editors save in several steps; one look after they are done is enough.
    constexpr int quietSpellMilliseconds = 50;
    // How long the catalog, when it goes, waits for readers still at work.
    constexpr std::chrono::seconds readerGrace { 2 };

    // Whether a change at this path can matter to the source: the source itself, something below it, or a
    // folder on the way to it (a source that does not exist yet). A source that is a file is watched
    // through its folder, whose other files do not matter.
    bool concerns(const std::string& path, const std::string& source)
    {
        auto isBelow = [](const std::string& inner, const std::string& outer) {
            return inner.size() > outer.size() && inner.compare(0, outer.size(), outer) == 0
                && (outer.back() == '/' || inner[outer.size()] == '/');
        };
        return path.empty() || path == source || isBelow(path, source) || isBelow(source, path);
    }

} // namespace

// What one reading of a source found, made on its reader's thread.
struct CalendarCatalog::Reading {
    std::shared_ptr<const CalendarSnapshot> snapshot;
    std::vector<std::string> problems;
    bool remote = false;
    CalendarFolderWatcher::Watched watched;

    static Reading of(const std::string& path, const Options& options,
        const std::shared_ptr<const CalendarSnapshot>& previous, const std::set<std::string>& changed,
        CalendarFolderWatcher* watcher)
    {
        Reading reading;
        // What earlier readings left freed on other threads goes back to the system as well.
        malloc_trim(0);
        CalendarFolderScanner::Scan scan = options.scan(path);
        reading.snapshot = CalendarSnapshot::build(scan, previous, changed);
        // What the parse freed on its threads goes back to the system rather than staying with them.
        malloc_trim(0);
        reading.problems = std::move(scan.problems);
        reading.remote = scan.remote;
        if (watcher)
            reading.watched = watcher->watch(path, scan.folders);
        return reading;
    }
};

std::shared_ptr<CalendarCatalog> CalendarCatalog::shared_;

const std::shared_ptr<CalendarCatalog>& CalendarCatalog::shared()
{
    if (!shared_)
        shared_ = std::make_shared<CalendarCatalog>(Options {});
    return shared_;
}

// The wait for a quiet spell after a change, on the main thread's event loop; none without an application object.
struct CalendarCatalog::QuietSpell {
    QPointer<QTimer> timer;
};

CalendarCatalog::CalendarCatalog(Options options)
    : options_(std::move(options))
    , quietSpell_(std::make_unique<QuietSpell>())
    , readers_(std::make_shared<Readers>())
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;
    quietSpell_->timer = new QTimer(application);
    quietSpell_->timer->setSingleShot(true);
    quietSpell_->timer->setInterval(quietSpellMilliseconds);
    QObject::connect(quietSpell_->timer, &QTimer::timeout, quietSpell_->timer, [this] { readChanged(); });
    startWatching();
}

// Without an inotify instance (the user's are all taken, say) the sources are looked at at every fetch,
// and every fetch tries again for one.
void CalendarCatalog::startWatching()
{
    if (watcher_ && watcher_->isActive())
        return;
    if (watcher_)
        watcher_->stopReporting();
    watcher_ = std::make_shared<CalendarFolderWatcher>(
        [this](const std::string& source, const std::string& path) { changeSeen(source, path); });
    if (watcher_->problem() != watcherProblem_ && !watcher_->problem().empty())
        reportFault(watcher_->problem() + ": they are looked at again at every opening of the menu");
    watcherProblem_ = watcher_->problem();
}

CalendarCatalog::~CalendarCatalog()
{
    // Readers may keep the watcher a little longer; what it sees from now on goes nowhere.
    if (watcher_)
        watcher_->stopReporting();
    delete quietSpell_->timer.data();
    std::unique_lock lock(readers_->mutex);
    readers_->done.wait_for(lock, readerGrace, [&] { return readers_->running == 0; });
}

void CalendarCatalog::prepareFetch()
{
    if (quietSpell_->timer)
        startWatching();
    const std::vector<std::string> paths = CalendarSourcePaths::current();
    if (paths != paths_)
        setSources(paths);
    // A path that no watch follows is looked at anew; one being read now, once more after that reading,
    // which may have begun before the change that this fetch is to see.
    for (const std::string& path : paths_) {
        const Source& source = sources_[path];
        if (!source.snapshot && source.reading)
            continue;
        if (!source.snapshot || !source.watched)
            read(path);
    }
}

std::shared_ptr<const CalendarSourceSnapshot> CalendarCatalog::snapshot() const { return snapshot_; }

bool CalendarCatalog::isReading() const
{
    return !changed_.empty()
        || std::any_of(sources_.begin(), sources_.end(), [](const auto& source) { return source.second.reading; });
}

bool CalendarCatalog::isWatching() const { return watcher_ && watcher_->isActive(); }

void CalendarCatalog::setSources(const std::vector<std::string>& paths)
{
    for (auto source = sources_.begin(); source != sources_.end();) {
        if (std::find(paths.begin(), paths.end(), source->first) != paths.end()) {
            ++source;
            continue;
        }
        if (watcher_)
            watcher_->watch(source->first, {});
        changed_.erase(source->first);
        source = sources_.erase(source);
    }
    paths_ = paths;
    for (const std::string& path : paths_)
        sources_[path];
    compose();
}

void CalendarCatalog::read(const std::string& path)
{
    Source& source = sources_[path];
    if (source.reading) {
        source.readAgain = true;
        return;
    }
    // Numbered across all sources, so that a reading of a path that was dropped and asked for again is
    // never taken for a reading of its own.
    const unsigned long reading = source.reading = ++readings_;
    std::set<std::string> changed = std::move(source.changedFiles);
    source.changedFiles.clear();
    if (!quietSpell_->timer) {
        // Without an event loop to hand a result back to, the reading is done here.
        finish(path, reading, Reading::of(path, options_, source.snapshot, changed, nullptr));
        return;
    }
    std::weak_ptr<CalendarCatalog> self = weak_from_this();
    QTimer::singleShot(options_.answerDeadline, quietSpell_->timer, [self, path, reading] {
        if (auto catalog = self.lock())
            catalog->noAnswer(path, reading);
    });
    {
        std::lock_guard lock(readers_->mutex);
        ++readers_->running;
    }
    std::thread([self, path, reading, options = options_, previous = source.snapshot, changed = std::move(changed),
                    watcher = watcher_, readers = readers_] {
        auto result = std::make_shared<Reading>(Reading::of(path, options, previous, changed, watcher.get()));
        if (QCoreApplication::instance())
            performOnMainThread([self, path, reading, result] {
                if (auto catalog = self.lock())
                    catalog->finish(path, reading, *result);
            });
        std::lock_guard lock(readers->mutex);
        --readers->running;
        readers->done.notify_all();
    }).detach();
}

void CalendarCatalog::finish(const std::string& path, unsigned long reading, const Reading& result)
{
    auto found = sources_.find(path);
    if (found == sources_.end() || found->second.reading != reading) {
        // A source that is no longer asked for: its watches go with it.
        if (found == sources_.end() && watcher_)
            watcher_->watch(path, {});
        return;
    }
    Source& source = found->second;
    source.reading = 0;
    source.silent = false;
    std::set<std::string> problems(result.problems.begin(), result.problems.end());
    for (const std::string& problem : problems) {
        if (!source.problems.contains(problem))
            reportFault(problem);
    }
    source.problems = std::move(problems);
    if (!result.watched.problem.empty() && result.watched.problem != source.watchProblem)
        reportFault(result.watched.problem + ": it is looked at again at every opening of the menu");
    source.watchProblem = result.watched.problem;
    source.watched = result.watched.complete && !result.remote;

    // A reading that found nothing new goes, and the snapshot shown stays the one the fetches know.
    const bool changed = !source.snapshot || !source.snapshot->sameAs(*result.snapshot);
    if (changed)
        source.snapshot = result.snapshot;
    // Whatever changed between the scan and new watches went unseen: one more look.
    const bool again = source.readAgain || result.watched.added;
    source.readAgain = false;
    if (changed)
        compose();
    if (again)
        read(path);
    // Last: the observers may fetch at once, and so change the sources.
    if (changed)
        announceChange();
    // The reading's result and what the observers made of it freed pages that the allocator would keep (some 2
    // MiB at 10,000 events); given back off the main thread, as trimming a large heap takes a while.
    std::thread([] { malloc_trim(0); }).detach();
}

void CalendarCatalog::noAnswer(const std::string& path, unsigned long reading)
{
    auto found = sources_.find(path);
    if (found == sources_.end() || found->second.reading != reading || found->second.silent)
        return;
    found->second.silent = true;
    reportFault("calendar path " + path + " does not answer; its last events stay");
}

void CalendarCatalog::changeSeen(const std::string& source, const std::string& path)
{
    auto found = sources_.find(source);
    if (found == sources_.end() || !concerns(path, source))
        return;
    found->second.changedFiles.insert(path);
    changed_.insert(source);
    quietSpell_->timer->start();
}

void CalendarCatalog::readChanged()
{
    const std::set<std::string> changed = std::move(changed_);
    changed_.clear();
    for (const std::string& path : changed) {
        if (sources_.contains(path))
            read(path);
    }
}

void CalendarCatalog::compose()
{
    std::vector<std::shared_ptr<const CalendarSnapshot>> parts;
    for (const std::string& path : paths_) {
        if (const std::shared_ptr<const CalendarSnapshot>& part = sources_[path].snapshot)
            parts.push_back(part);
    }
    snapshot_ = std::make_shared<CatalogSnapshot>(std::move(parts));
}

} // namespace platform

#include "CalendarCatalog.h"

#include "CalendarSnapshot.h"
#include "CalendarSourcePaths.h"
#include "EventCache.h"
#include <platform/core/FaultLine.h>
#include <platform/eventstore/qt/CalendarFolderWatcher.h>

namespace platform {

std::shared_ptr<CalendarCatalog> CalendarCatalog::shared_;

const std::shared_ptr<CalendarCatalog>& CalendarCatalog::shared()
{
    if (!shared_)
        shared_ = std::make_shared<CalendarCatalog>();
    return shared_;
}

CalendarCatalog::CalendarCatalog()
    : cache_(EventCache::shared())
    , watcher_(std::make_unique<CalendarFolderWatcher>(
          [this](const std::string& path, bool isFile) { changeSeen(path, isFile); }))
{
}

CalendarCatalog::~CalendarCatalog() = default;

void CalendarCatalog::prepareFetch()
{
    const std::vector<std::string> sources = CalendarSourcePaths::current();
    if (snapshot_ && sources == sources_ && watchingAll_ && changes_ == installedChanges_ && watcher_->isActive())
        return;
    read(sources);
}

std::shared_ptr<const CalendarSourceSnapshot> CalendarCatalog::snapshot() const { return snapshot_; }

void CalendarCatalog::read(const std::vector<std::string>& sources)
{
    sources_ = sources;
    const unsigned long seen = changes_;
    CalendarFolderScanner::Scan scan = CalendarFolderScanner::scan(sources);
    install(sources, scan, CalendarSnapshot::build(scan, *cache_), seen);
}

bool CalendarCatalog::isIdle() const { return !refreshing_ && !watcher_->isWaitingForQuiet(); }

void CalendarCatalog::install(const std::vector<std::string>& sources, const CalendarFolderScanner::Scan& scan,
    std::shared_ptr<const CalendarSnapshot> snapshot, unsigned long seenChanges)
{
    // A refresh for sources that are no longer asked for, or older than what a fetch has installed since.
    if (sources != sources_ || (snapshot_ && seenChanges < installedChanges_))
        return;
    snapshot_ = std::move(snapshot);
    installedChanges_ = seenChanges;
    reportProblems(scan.problems);
    cache_->retainOnly(snapshot_->filePaths());
    const CalendarFolderWatcher::Watched watched = watcher_->watch(scan.folders, scan.files);
    watchingAll_ = watched.complete && !scan.remote;
    // Whatever changed between the scan and the new watches went unseen: look once more.
    if (watched.added)
        changeSeen({}, false);
}

void CalendarCatalog::reportProblems(const std::vector<std::string>& problems)
{
    std::set<std::string> current(problems.begin(), problems.end());
    for (const std::string& problem : current) {
        if (!problems_.contains(problem))
            reportFault(problem);
    }
    problems_ = std::move(current);
}

void CalendarCatalog::changeSeen(const std::string& path, bool isFile)
{
    if (isFile)
        cache_->invalidate(path);
    ++changes_;
    watcher_->afterQuietSpell([this] { refresh(); });
}

void CalendarCatalog::refresh()
{
    if (refreshing_) {
        refreshAgain_ = true;
        return;
    }
    refreshing_ = true;
    const unsigned long seen = changes_;
    watcher_->runInBackground([this, sources = sources_, cache = cache_, seen]() -> std::function<void()> {
        auto scan = std::make_shared<CalendarFolderScanner::Scan>(CalendarFolderScanner::scan(sources));
        std::shared_ptr<const CalendarSnapshot> snapshot = CalendarSnapshot::build(*scan, *cache);
        return [this, sources, scan, snapshot, seen] {
            refreshing_ = false;
            install(sources, *scan, snapshot, seen);
            announceChange();
            if (refreshAgain_) {
                refreshAgain_ = false;
                refresh();
            }
        };
    });
}

} // namespace platform

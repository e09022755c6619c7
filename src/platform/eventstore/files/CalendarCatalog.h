#pragma once

#include "CalendarFolderScanner.h"
#include <platform/eventstore/CalendarSource.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform {

class CalendarFolderWatcher;
class CalendarSnapshot;
class EventCache;

// The calendars of the files and folders in "calendarPaths", as last seen: the store's source of the
// file kind. While every folder and file is watched (on local file systems) and nothing has changed, a
// fetch is served from memory without touching the disk. A change that is seen is read on a worker thread
// ahead of the next fetch; a fetch that comes first (or that cannot trust the watch) scans the sources
// itself and parses what changed. Main thread only.
class CalendarCatalog final : public CalendarSource {
public:
    static const std::shared_ptr<CalendarCatalog>& shared();

    CalendarCatalog();
    ~CalendarCatalog();
    CalendarCatalog(const CalendarCatalog&) = delete;
    CalendarCatalog& operator=(const CalendarCatalog&) = delete;

    void prepareFetch() override;
    std::shared_ptr<const CalendarSourceSnapshot> snapshot() const override;
    // No look at the calendars is under way or due (tests).
    bool isIdle() const;

private:
    void install(const std::vector<std::string>& sources, const CalendarFolderScanner::Scan& scan,
        std::shared_ptr<const CalendarSnapshot> snapshot, unsigned long seenChanges);
    void read(const std::vector<std::string>& sources);
    void reportProblems(const std::vector<std::string>& problems);
    void changeSeen(const std::string& path, bool isFile);
    void refresh();

    std::shared_ptr<EventCache> cache_;
    std::unique_ptr<CalendarFolderWatcher> watcher_;
    std::vector<std::string> sources_;
    std::shared_ptr<const CalendarSnapshot> snapshot_;
    std::set<std::string> problems_;
    // Changes seen so far, and how many of them the snapshot has taken in.
    unsigned long changes_ = 0;
    unsigned long installedChanges_ = 0;
    bool watchingAll_ = false;
    bool refreshing_ = false;
    bool refreshAgain_ = false;

    static std::shared_ptr<CalendarCatalog> shared_;
};

} // namespace platform

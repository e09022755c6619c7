#pragma once

#include "CalendarFolderScanner.h"
#include <platform/eventstore/CalendarSource.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace platform {

class CalendarFolderWatcher;
class CalendarSnapshot;
class CatalogSnapshot;

// The calendars of the files and folders in "calendarPaths": the store's source of the file kind. Each
// path is read on a thread of its own (scanned, its changed files parsed, its folders watched) and the
// fetches of the main thread are served from the latest complete readings without touching the disk. A
// change that the watch reports is read after a short quiet spell; a path whose changes no watch reports
// (a network or FUSE file system, or no watch to be had) is looked at again at every fetch, in the
// background. A path that does not answer keeps its last events and gets one line. Main thread only.
class CalendarCatalog final : public CalendarSource, public std::enable_shared_from_this<CalendarCatalog> {
public:
    struct Options {
        // How a source is scanned (tests stand in a slow file system).
        std::function<CalendarFolderScanner::Scan(const std::string& source)> scan = CalendarFolderScanner::scan;
        // How long a reading may take before its source is said not to answer.
        std::chrono::milliseconds answerDeadline { 5000 };
    };

    static const std::shared_ptr<CalendarCatalog>& shared();

    explicit CalendarCatalog(Options options);
    ~CalendarCatalog() override;
    CalendarCatalog(const CalendarCatalog&) = delete;
    CalendarCatalog& operator=(const CalendarCatalog&) = delete;

    void prepareFetch() override;
    std::shared_ptr<const CalendarSourceSnapshot> snapshot() const override;
    bool isReading() const override;
    // Changes are reported as they happen: the process has an inotify instance (tests).
    bool isWatching() const;

private:
    struct Source {
        // The latest complete reading; none before the first.
        std::shared_ptr<const CalendarSnapshot> snapshot;
        // Files seen to change since the reading under way began: read anew even if their stamps look the same.
        std::set<std::string> changedFiles;
        std::set<std::string> problems;
        std::string watchProblem;
        // The reading under way (counted, so that its deadline knows it), and a change seen meanwhile.
        unsigned long reading = 0;
        bool readAgain = false;
        // Changes to it are reported by the watch.
        bool watched = false;
        bool silent = false;
    };
    struct Reading;
    struct QuietSpell;

    void startWatching();
    void setSources(const std::vector<std::string>& paths);
    void read(const std::string& path);
    void finish(const std::string& path, unsigned long reading, const Reading& result);
    void noAnswer(const std::string& path, unsigned long reading);
    void changeSeen(const std::string& source, const std::string& path);
    void readChanged();
    void compose();

    Options options_;
    std::shared_ptr<CalendarFolderWatcher> watcher_;
    std::string watcherProblem_;
    std::unique_ptr<QuietSpell> quietSpell_;
    std::vector<std::string> paths_;
    std::map<std::string, Source> sources_;
    std::set<std::string> changed_;
    unsigned long readings_ = 0;
    std::shared_ptr<const CatalogSnapshot> snapshot_;

    // Readers still at work, so that the catalog outlives none of them for long.
    struct Readers {
        std::mutex mutex;
        std::condition_variable done;
        int running = 0;
    };
    std::shared_ptr<Readers> readers_;

    static std::shared_ptr<CalendarCatalog> shared_;
};

} // namespace platform

#pragma once

#include <QPointer>
#include <QSocketNotifier>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

// Watches calendar folders with one inotify instance for the whole process. A folder's watch reports the
// changes of every file in it, so files need no watches of their own. Each calendar source has its set of
// folders; a change in a folder is reported, on the main thread, for every source that watches it. Watches
// are set up from the readers' threads, where a slow file system holds up only the reader.
class CalendarFolderWatcher {
public:
    // The source, and what changed: a path in the folder, or the folder itself.
    using ChangeHandler = std::function<void(const std::string& source, const std::string& path)>;

    // Main thread. Without an application, or when no inotify instance can be had, nothing is watched.
    explicit CalendarFolderWatcher(ChangeHandler handler);
    ~CalendarFolderWatcher();
    CalendarFolderWatcher(const CalendarFolderWatcher&) = delete;
    CalendarFolderWatcher& operator=(const CalendarFolderWatcher&) = delete;

    struct Watched {
        // Every folder is watched: no change can go unseen.
        bool complete = false;
        // Some folders are watched that were not before: changes made in them before now were not seen.
        bool added = false;
        // Why a folder could not be watched, for a fault line; empty when every folder is watched.
        std::string problem;
    };
    // Any thread: the source's folders from now on. An empty list forgets the source.
    Watched watch(const std::string& source, const std::vector<std::string>& folders);
    // Main thread: no more changes reach the handler.
    void stopReporting() { handler_ = nullptr; }

    bool isActive() const { return descriptor_ >= 0; }
    // Why nothing is watched, for a fault line; empty when active or without an application.
    const std::string& problem() const { return problem_; }

private:
    struct Watch {
        // Every name the folder was watched under (a link names it twice), with the sources of each.
        std::map<std::string, std::set<std::string>> folders;
    };

    void readChanges();
    void forget(const std::string& source, const std::string& folder);

    ChangeHandler handler_;
    int descriptor_ = -1;
    std::string problem_;
    QPointer<QSocketNotifier> notifier_;
    std::mutex mutex_;
    std::unordered_map<int, Watch> watches_;
    std::unordered_map<std::string, int> descriptorOfFolder_;
    std::map<std::string, std::set<std::string>> foldersOfSource_;
};

} // namespace platform

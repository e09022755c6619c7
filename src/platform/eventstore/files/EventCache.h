#pragma once

#include "CalendarFolderScanner.h"
#include <platform/core/FileStamp.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform {

class IcsEventSource;

// The process-wide cache of parsed calendar files, by path, each checked against the file's modification
// time, size and inode: only a changed file is parsed again, and each change of a faulty file gets one
// line on standard error. Safe from any thread; a file that two threads want is parsed once.
class EventCache {
public:
    static std::shared_ptr<EventCache> shared();

    // The parsed files, in order; nullptr for a file that cannot be read. Changed files are parsed in
    // parallel on the global thread pool.
    std::vector<std::shared_ptr<const IcsEventSource>> sourcesFor(
        const std::vector<CalendarFolderScanner::File>& files);
    // Forgets a file that was seen to change: it is parsed again even if its stamp looks the same.
    void invalidate(const std::string& path);
    // Forgets every file not among these.
    void retainOnly(const std::unordered_set<std::string>& paths);

    // How many times a file has been parsed, for tests.
    std::size_t parseCount() const { return parseCount_; }

private:
    struct Entry {
        FileStamp stamp;
        std::shared_ptr<const IcsEventSource> source;
    };

    std::shared_ptr<const IcsEventSource> sourceFor(const CalendarFolderScanner::File& file);
    Entry load(const CalendarFolderScanner::File& file);

    std::mutex mutex_;
    std::condition_variable loaded_;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_set<std::string> loading_;
    std::atomic<std::size_t> parseCount_ { 0 };

    static std::once_flag sharedOnce_;
    static std::shared_ptr<EventCache> shared_;
};

} // namespace platform

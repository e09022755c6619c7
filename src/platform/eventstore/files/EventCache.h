#pragma once

#include "CalendarFolderScanner.h"
#include <platform/core/FileStamp.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform {

class IcsEventSource;

// The parsed calendar files of one calendar source, by path, each checked against the file's modification
// time, size and inode: only a changed file is parsed again, and each change of a faulty file gets one
// line on standard error. Read by one reader at a time; invalidate() may come from any thread.
class EventCache {
public:
    EventCache();

    // The parsed files, in order; nullptr for a file that cannot be read. Changed files are read and
    // parsed in parallel, on threads of their own.
    std::vector<std::shared_ptr<const IcsEventSource>> sourcesFor(
        const std::vector<CalendarFolderScanner::File>& files);
    // Forgets a file that was seen to change: it is parsed again even if its stamp looks the same.
    void invalidate(const std::string& path);
    // Forgets every file not among these.
    void retainOnly(const std::vector<CalendarFolderScanner::File>& files);

    // How many times a file has been parsed in this process, for tests.
    static std::size_t parseCount() { return parseCount_; }

private:
    struct Entry {
        FileStamp stamp;
        std::shared_ptr<const IcsEventSource> source;
    };

    static Entry load(const CalendarFolderScanner::File& file);

    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;

    static std::atomic<std::size_t> parseCount_;
};

} // namespace platform

#pragma once

#include "CalendarFolderScanner.h"
#include <platform/core/FileStamp.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

class IcsEventSource;

// Reads and parses calendar files, many at once on threads of their own, with one line on standard error
// for each file that cannot be read or is damaged.
class CalendarFileLoader {
public:
    struct Loaded {
        // Of what was read, or of what the scan saw when nothing could be: a fault is read again (and
        // reported again) only once the file changes.
        FileStamp stamp;
        // nullptr for a file that cannot be read.
        std::shared_ptr<const IcsEventSource> source;
    };

    static std::vector<Loaded> load(const std::vector<const CalendarFolderScanner::File*>& files);

    // How many files have been parsed in this process, for tests.
    static std::size_t parseCount() { return parseCount_; }

private:
    static Loaded load(const CalendarFolderScanner::File& file);

    static std::atomic<std::size_t> parseCount_;
};

} // namespace platform

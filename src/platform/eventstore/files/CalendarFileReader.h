#pragma once

#include "FileStamp.h"

#include <optional>
#include <string>

namespace platform {

// Reads a calendar file whole, refusing what is not a regular file or is larger than any real calendar.
class CalendarFileReader {
public:
    static constexpr std::int64_t sizeLimit = 64 * 1024 * 1024;

    struct Result {
        std::optional<std::string> text;
        // Of the file as it was opened, which may differ from what a scan saw before; none when it could
        // not be opened.
        std::optional<FileStamp> stamp;
        std::string error;
    };
    static Result read(const std::string& path);
};

} // namespace platform

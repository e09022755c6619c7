/*
 * Assembles each message into one prefixed line before writing it out.
 */
#include "CalendarLog.h"

#include <cstdio>

namespace platform {

void CalendarLog::report(const std::string& message)
{
    std::string line = "velmora: ";
    // Unsigned, or UTF-8 bytes above 0x7F could be negative and become '?'.
    for (unsigned char c : message)
        line += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

} // namespace platform

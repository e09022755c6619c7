#pragma once

#include <string>

namespace platform {

// The one line on standard error that a calendar fault gets. Paths come from outside: control characters
// in them are shown as '?', so that a file name cannot drive the terminal.
class CalendarLog {
public:
    static void report(const std::string& message);
};

} // namespace platform

#pragma once

#include <functional>
#include <string>

namespace testing_support {

// Whether a process runs the program now. program: the path it was started by (for a script, its interpreter's
// argument).
bool isRunning(const std::string& program);

// Whether a program that the code under test may have started detached has run. A detached start returns once
// the program is executed, so afterwards a program that was started still runs or has ended having left its
// mark: the running processes are looked at first, then the mark, so that one ending in between still shows.
bool hasRun(const std::string& program, const std::function<bool()>& leftItsMark);

} // namespace testing_support

#pragma once

#include <string>
#include <string_view>

namespace platform {

// The one way a fault of ours reaches standard error: one line, "velmora: " and what went wrong where. The
// message often carries text from outside (a path, a bus error): control characters in it, C1 ones included,
// are shown as '?', so that no file name or peer can drive the terminal. Safe from any thread.
void reportFault(std::string_view message, std::string_view program = "velmora");

// The text with control characters shown as '?', as a fault line shows it.
std::string maskedControlCharacters(std::string_view text);

} // namespace platform

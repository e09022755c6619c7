#pragma once

#include <initializer_list>

namespace platform {

// What a window asks of the window manager, set on a window before it is mapped, as the window manager
// reads it then: its type (_NET_WM_WINDOW_TYPE, in place of the one Qt chose from its flags) and its
// states (_NET_WM_STATE; Qt adds those it knows of, above or full screen, beside them).
class WindowHints final {
public:
    static void setType(unsigned long window, const char* type);
    static void setStates(unsigned long window, std::initializer_list<const char*> states);
};

} // namespace platform

#pragma once

namespace platform {

// The keys a view can take while it has the keyboard; the others stay with the menu or window.
enum class Key { Left, Right, Up, Down, PageUp, PageDown, Home, End, Return, Space, Tab, Backtab, Other };

struct KeyEvent {
    Key key = Key::Other;
};

} // namespace platform

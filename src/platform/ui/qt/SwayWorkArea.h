#pragma once

#include <QRect>

namespace platform {

// sway's work area: the focused workspace's rectangle, which is its output without the room the bars keep
// for themselves (their layer surfaces' exclusive zones), in the layout's pixels, which are Xwayland's.
// sway publishes no work area to X11 clients; its IPC socket (SWAYSOCK) tells. A local socket that answers
// at once: it is waited for a quarter of a second at most.
class SwayWorkArea final {
public:
    // An empty rectangle off sway, or when sway does not answer.
    static QRect focused();
};

} // namespace platform

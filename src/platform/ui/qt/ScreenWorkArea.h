#pragma once

#include <QPoint>
#include <QRect>

class QScreen;

namespace platform {

// The part of a screen outside the panels, in Qt's coordinates. Qt takes it from the window manager's one
// work area, and with several monitors it gives each monitor the whole of itself, panels included; there
// the panels' own struts say which monitor keeps which room. Under Xwayland on sway, which publishes none,
// sway says it (SwayWorkArea, as it said last).
class ScreenWorkArea final {
public:
    static QRect of(const QScreen& screen);
    // The screen in the desktop's pixels, as panels and X11 count them.
    static QRect inPixels(const QScreen& screen);
    // A point in the desktop's pixels, in Qt's coordinates.
    static QPoint fromPixels(const QScreen& screen, QPoint pixel);
    static QRect fromPixels(const QScreen& screen, QRect pixels);
    // The screen that holds a point in the desktop's pixels, or none.
    static QScreen* atPixel(QPoint pixel);
};

} // namespace platform

/*
 * Finds the room panels leave on a screen from Qt's answer where it differs from the whole screen,
 * else from sway's, else from the panels' struts, turning the last two from desktop pixels into
 * Qt's coordinates about the screen's origin, which is the same in both.
 */
#include "ScreenWorkArea.h"

#include "SwayWorkArea.h"
#include "XwaylandSession.h"

#include <platform/ui/x11/PanelStruts.h>

#include <QGuiApplication>
#include <QScreen>

namespace platform {

QRect ScreenWorkArea::inPixels(const QScreen& screen)
{
    QRect geometry = screen.geometry();
    return QRect(geometry.topLeft(), geometry.size() * screen.devicePixelRatio());
}

QPoint ScreenWorkArea::fromPixels(const QScreen& screen, QPoint pixel)
{
    QPoint origin = screen.geometry().topLeft();
    return origin + (pixel - origin) / screen.devicePixelRatio();
}

QScreen* ScreenWorkArea::atPixel(QPoint pixel)
{
    for (QScreen* screen : QGuiApplication::screens()) {
        if (inPixels(*screen).contains(pixel))
            return screen;
    }
    return nullptr;
}

QRect ScreenWorkArea::of(const QScreen& screen)
{
    QRect available = screen.availableGeometry();
    if (available != screen.geometry())
        return available;
    // sway publishes no work area to X11 clients.
    if (XwaylandSession::active()) {
        QRect sway = SwayWorkArea::focused();
        // The focused workspace may be on another monitor, so its rectangle counts only when
        // wholly inside this one.
        if (!sway.isEmpty() && inPixels(screen).contains(sway))
            return fromPixels(screen, sway);
    }
    if (QGuiApplication::screens().size() < 2)
        return available;
    PanelStruts struts = PanelStruts::read();
    return struts.empty() ? available : fromPixels(screen, struts.workArea(inPixels(screen)));
}

QRect ScreenWorkArea::fromPixels(const QScreen& screen, QRect pixels)
{
    // QRect's bottomRight is the last pixel inside, so the edge past it is converted: at ratio 2,
    // pixels 0 to 199 give 0 to 99, where 199 itself would round to 100.
    return QRect(
        fromPixels(screen, pixels.topLeft()), fromPixels(screen, pixels.bottomRight() + QPoint(1, 1)) - QPoint(1, 1));
}

} // namespace platform

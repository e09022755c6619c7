#include "ScreenWorkArea.h"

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
    if (QGuiApplication::screens().size() < 2 || available != screen.geometry())
        return available;
    PanelStruts struts = PanelStruts::read();
    if (struts.empty())
        return available;
    QRect area = struts.workArea(inPixels(screen));
    return QRect(
        fromPixels(screen, area.topLeft()), fromPixels(screen, area.bottomRight() + QPoint(1, 1)) - QPoint(1, 1));
}

} // namespace platform

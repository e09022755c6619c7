/*
 * Chooses between the point a panel sent and the pointer's own position, comparing them in native
 * pixels. The pointer comes from Qt in logical units and is scaled first; the sent point is then
 * tested for nearness and, failing that, for lying outside its screen's work area. Nothing is kept
 * between calls.
 */
#include "PanelClick.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <cstdlib>

namespace platform {

namespace {

    // More than a panel is thick: a click anywhere on the item is this near its point.
    constexpr int nearPointer = 64;

    QScreen* screenAtPixel(QPoint pixel)
    {
        for (QScreen* screen : QGuiApplication::screens()) {
            QRect geometry = screen->geometry();
            // Qt scales a screen's size but not its origin: 1920x1080 at (1920, 0) with ratio 2
            // covers 3840x2160 pixels from (1920, 0).
            QRect native(geometry.topLeft(), geometry.size() * screen->devicePixelRatio());
            if (native.contains(pixel))
                return screen;
        }
        return nullptr;
    }

    bool onAPanel(QPoint pixel)
    {
        QScreen* screen = screenAtPixel(pixel);
        if (!screen)
            return false;
        QRect geometry = screen->geometry();
        // The inverse of the scaling in pointer(): with origin (1920, 0) and ratio 2, pixel (2120,
        // 100) becomes (2020, 50).
        QPointF logical = geometry.topLeft() + QPointF(pixel - geometry.topLeft()) / screen->devicePixelRatio();
        return !QRectF(screen->availableGeometry()).contains(logical);
    }

} // namespace

QPoint PanelClick::pointer()
{
    QPoint point = QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(point);
    qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    return origin + QPoint(qRound((point.x() - origin.x()) * ratio), qRound((point.y() - origin.y()) * ratio));
}

QPoint PanelClick::anchorFor(QPoint activatePoint)
{
    QPoint here = pointer();
    bool near = std::abs(activatePoint.x() - here.x()) <= nearPointer
        && std::abs(activatePoint.y() - here.y()) <= nearPointer;
    return near || onAPanel(activatePoint) ? activatePoint : here;
}

} // namespace platform

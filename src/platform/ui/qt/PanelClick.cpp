#include "PanelClick.h"

#include "ScreenWorkArea.h"
#include "XwaylandSession.h"
#include <platform/core/FaultLine.h>

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

    // More than a panel is thick: a click anywhere on the item is this near its point.
    constexpr int nearPointer = 64;

    bool onAPanel(QPoint pixel)
    {
        QScreen* screen = ScreenWorkArea::atPixel(pixel);
        if (!screen)
            return false;
        QRect geometry = screen->geometry();
        QPointF logical = geometry.topLeft() + QPointF(pixel - geometry.topLeft()) / screen->devicePixelRatio();
        return !QRectF(ScreenWorkArea::of(*screen)).contains(logical);
    }

    // Where nothing says where the item is: at the end of the panel where trays stand (the right), on the
    // screen's edge that the work area leaves to a panel, the top when it leaves none. Said once.
    QPoint panelEnd()
    {
        QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen)
            return {};
        QRect geometry = screen->geometry();
        QRect area = ScreenWorkArea::of(*screen);
        QRect pixels = ScreenWorkArea::inPixels(*screen);
        bool bottom = geometry.bottom() - area.bottom() > area.top() - geometry.top();
        static bool told = false;
        if (!told) {
            told = true;
            reportFault(std::string("placing the menu at the right end of the panel at the ")
                + (bottom ? "bottom" : "top") + " of the screen, as the panel gave no point on the screen and "
                + "the pointer is not seen over it (Xwayland)");
        }
        return QPoint(pixels.right(), bottom ? pixels.bottom() : pixels.top());
    }

} // namespace

int PanelClick::panelScale()
{
    bool valid = false;
    int scale = qEnvironmentVariableIntValue("GDK_SCALE", &valid);
    if (valid && scale >= 1)
        return scale;
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? std::max(1, qRound(screen->devicePixelRatio())) : 1;
}

QPoint PanelClick::pointer()
{
    if (XwaylandSession::active())
        return panelEnd();
    QPoint point = QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(point);
    qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    return origin + QPoint(qRound((point.x() - origin.x()) * ratio), qRound((point.y() - origin.y()) * ratio));
}

QPoint PanelClick::anchorFor(QPoint activatePoint)
{
    QPoint point = activatePoint * panelScale();
    // Xwayland knows the pointer only over X windows, which the panel is not; a wlroots bar's point is its own.
    if (XwaylandSession::active())
        return !XwaylandSession::onWlroots() && onAPanel(point) ? point : panelEnd();
    QPoint here = pointer();
    bool near = std::abs(point.x() - here.x()) <= nearPointer && std::abs(point.y() - here.y()) <= nearPointer;
    return near || onAPanel(point) ? point : here;
}

} // namespace platform

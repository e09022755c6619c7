/*
 * Each spreadAround call rebuilds the window's area and its single hole from the current screens
 * and the given rectangle, so a popup that moves or grows needs another call.
 */
#include "PopupCatcher.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QRegion>
#include <QScreen>

namespace platform {

PopupCatcher::PopupCatcher(std::function<void()> clicked)
    : QWidget(nullptr,
        Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint | Qt::WindowStaysOnTopHint
            | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint)
    , clicked_(std::move(clicked))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Velmora"));
}

void PopupCatcher::spreadAround(QRect popup)
{
    QRect desktop;
    for (QScreen* screen : QGuiApplication::screens())
        desktop |= screen->geometry();
    setGeometry(desktop);
    // A mask counts from the window's own corner: on a desktop starting at x = -1920, a popup at x
    // = 100 is cut out at 2020.
    setMask(QRegion(rect()).subtracted(QRegion(popup.translated(-desktop.topLeft()))));
    show();
    raise();
}

void PopupCatcher::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // An empty function would throw std::bad_function_call here.
    clicked_();
}

} // namespace platform

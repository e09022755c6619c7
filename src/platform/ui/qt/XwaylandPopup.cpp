#include "XwaylandPopup.h"

#include "XwaylandSession.h"
#include <platform/ui/x11/WindowHints.h>

#include <QApplication>
#include <QEvent>
#include <QMenu>

namespace platform {

XwaylandPopup::XwaylandPopup(QMenu& menu)
    : menu_(menu)
    , catcher_([this] { menu_.hide(); })
{
    menu_.installEventFilter(this);
}

void XwaylandPopup::makeManaged()
{
    if (managed_ || !XwaylandSession::managedPopups())
        return;
    managed_ = true;
    menu_.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint);
}

void XwaylandPopup::popUp(QRect frame)
{
    makeManaged();
    if (managed_) {
        // The window manager reads these when the window is mapped, and forgets the states when it is unmapped.
        WId window = menu_.winId();
        WindowHints::setType(window, "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU");
        WindowHints::setStates(
            window, { "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_ABOVE" });
    }
    catcher_.spreadAround(frame);
    menu_.popup(frame.topLeft());
    if (managed_) {
        menu_.raise();
        menu_.activateWindow();
    }
}

bool XwaylandPopup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &menu_) {
        if (event->type() == QEvent::Hide)
            catcher_.hide();
        else if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && menu_.isVisible())
            catcher_.spreadAround(menu_.geometry());
        // Another window took the keyboard (a click in it, a switch of windows): the menu goes as a menu does.
        // A popup of the menu's own (an event's details) takes it only for a while.
        else if (event->type() == QEvent::WindowDeactivate && managed_ && !QApplication::activePopupWidget())
            menu_.hide();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform

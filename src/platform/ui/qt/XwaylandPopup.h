#pragma once

#include "PopupCatcher.h"

#include <QObject>
#include <QRect>

class QMenu;

namespace platform {

// A menu as it shows under Xwayland, where a popup window of Qt's (override-redirect, with grabs) opens
// and then cannot be closed. Where the compositor allows (XwaylandSession::managedPopups), the menu is a
// managed, frameless window of type dropdown menu, kept off the task bar and the pager, which takes the
// keyboard and closes when it loses it; elsewhere it stays Qt's popup. In both, a catcher around it
// closes it on a click anywhere else.
class XwaylandPopup final : public QObject {
public:
    explicit XwaylandPopup(QMenu& menu);

    void popUp(QRect frame);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeManaged();

    QMenu& menu_;
    PopupCatcher catcher_;
    bool managed_ = false;
};

} // namespace platform

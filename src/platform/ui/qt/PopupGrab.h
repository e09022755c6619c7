#pragma once

#include <QObject>
#include <QTimer>

class QWidget;

namespace platform {

// An X11 popup's hold of the keyboard and the pointer. Qt takes both once, as the popup shows; while another
// client holds them (a panel's own menu that has not let go yet, as GNOME Shell's when its entry opens this
// menu), that fails, and keys and clicks never reach the popup. The X server says nothing when the other
// client lets go: the grab is tried again, ten times a second, for as long as the popup shows. The server
// lets go of it when the popup hides.
class PopupGrab final : public QObject {
public:
    explicit PopupGrab(QWidget& popup);

    // Once the popup shows.
    void take();

private:
    bool tryTake();

    QWidget& popup_;
    QTimer retry_;
};

} // namespace platform

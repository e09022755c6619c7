#include "PopupGrab.h"

#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

    // Often enough that the first key after the other client let go finds the popup holding the keyboard,
    // and one short request to the X server each time.
    constexpr int retryInterval = 100;

} // namespace

PopupGrab::PopupGrab(QWidget& popup)
    : popup_(popup)
{
    retry_.setInterval(retryInterval);
    connect(&retry_, &QTimer::timeout, this, [this] {
        if (!popup_.isVisible() || tryTake())
            retry_.stop();
    });
}

void PopupGrab::take()
{
    if (tryTake())
        retry_.stop();
    else
        retry_.start();
}

// Taken again when Qt holds it already: the same client's grab is only renewed.
bool PopupGrab::tryTake()
{
    QWindow* window = popup_.windowHandle();
    return !window || (window->setKeyboardGrabEnabled(true) && window->setMouseGrabEnabled(true));
}

} // namespace platform

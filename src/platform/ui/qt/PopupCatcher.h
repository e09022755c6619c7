#pragma once

#include <QRect>
#include <QWidget>

#include <functional>

namespace platform {

// Under Xwayland, what closes a popup on a click beside it: a transparent override-redirect X window over
// the whole desktop (panels included), with holes where the popups are. Pointer grabs and focus do not do
// it there: a click on the desktop or on the panel moves no X focus and reaches no X grab. The click that
// closes the popup goes nowhere else, as with a menu.
class PopupCatcher final : public QWidget {
public:
    explicit PopupCatcher(std::function<void()> clicked);

    // Covers the desktop but for the popup's frame (in Qt's coordinates), above every window.
    void spreadAround(QRect popup);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::function<void()> clicked_;
};

} // namespace platform

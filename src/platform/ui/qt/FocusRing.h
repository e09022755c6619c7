#pragma once

#include <QFocusFrame>

namespace platform {

// The mark around the view that has the keyboard: a rounded ring in the palette's highlight colour, drawn
// over the views and letting the mouse through. A focus frame to Qt, which keeps it out of the
// accessibility tree.
class FocusRing final : public QFocusFrame {
    Q_OBJECT
public:
    explicit FocusRing(QWidget* parent);
    // Around a rectangle of the parent, or hidden for an empty one.
    void surround(QRect rect);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace platform

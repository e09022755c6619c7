#pragma once

#include <QWidget>

namespace platform {

// The mark around the view that has the keyboard: a rounded ring in the palette's highlight colour, drawn
// over the views and letting the mouse through.
class FocusRing final : public QWidget {
    Q_OBJECT
public:
    explicit FocusRing(QWidget* parent);
    // Around a rectangle of the parent, or hidden for an empty one.
    void surround(QRect rect);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace platform

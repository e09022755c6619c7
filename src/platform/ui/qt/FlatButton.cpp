/*
 * Forwards paint events to a replaceable function and repaints when it is replaced; with none set,
 * nothing is drawn.
 */
#include "FlatButton.h"

namespace platform {

FlatButton::FlatButton() { setFocusPolicy(Qt::NoFocus); }

void FlatButton::setPainter(std::function<void(FlatButton&)> paint)
{
    paint_ = std::move(paint);
    update();
}

void FlatButton::paintEvent(QPaintEvent*)
{
    if (paint_)
        paint_(*this);
}

} // namespace platform

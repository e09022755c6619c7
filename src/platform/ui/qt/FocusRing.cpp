/*
 * Draws a focus ring as a child widget laid over its parent's contents, moved or hidden by
 * surround().
 */
#include "FocusRing.h"

#include <QPainter>

namespace platform {

namespace {
    constexpr int ringWidth = 2;
}

FocusRing::FocusRing(QWidget* parent)
    : QFocusFrame(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void FocusRing::surround(QRect rect)
{
    if (rect.isEmpty()) {
        hide();
        return;
    }
    // Grown by the ring's width so that the ring lies outside the rectangle, then cut to the
    // parent: 100 by 20 at (10, 10) becomes 104 by 24 at (8, 8).
    setGeometry(rect.adjusted(-ringWidth, -ringWidth, ringWidth, ringWidth) & parentWidget()->rect());
    raise();
    show();
    update();
}

void FocusRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(palette().color(QPalette::Highlight), ringWidth);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so moving the path in by half the width keeps the whole stroke
    // inside the widget.
    qreal inset = ringWidth / 2.0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 4, 4);
}

} // namespace platform

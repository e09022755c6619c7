/*
 * Intercepts a watched label's paint events and hands the label to a callback; other events and
 * other objects pass on.
 */
#include "LabelPainter.h"

#include <QEvent>
#include <QLabel>

namespace platform {

LabelPainter::LabelPainter(std::function<void(QLabel&)> paint)
    : paint_(std::move(paint))
{
}

bool LabelPainter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        if (auto label = qobject_cast<QLabel*>(watched)) {
            paint_(*label);
            // Stops the event, so QLabel's own painting does not run after the callback and draw
            // over it.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform

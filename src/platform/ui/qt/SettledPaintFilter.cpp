#include "SettledPaintFilter.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QWidget>

namespace platform {

bool SettledPaintFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        auto widget = qobject_cast<QWidget*>(watched);
        if (widget && static_cast<QPaintEvent*>(event)->region().contains(widget->rect())) {
            // Each widget of the popup asked for its own as it showed.
            QCoreApplication::removePostedEvents(widget, QEvent::UpdateLater);
            for (QWidget* child : widget->findChildren<QWidget*>())
                QCoreApplication::removePostedEvents(child, QEvent::UpdateLater);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform

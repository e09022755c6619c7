/*
 * Watches a widget's left mouse button and turns a release inside the widget into one queued call
 * of the callback, consuming the button events it handles.
 */
#include "ClickFilter.h"

#include <QMouseEvent>
#include <QWidget>

namespace platform {

ClickFilter::ClickFilter(std::function<bool()> isClickable, std::function<void()> clicked)
    : isClickable_(std::move(isClickable))
    , clicked_(std::move(clicked))
{
}

bool ClickFilter::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return QObject::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // The condition is asked anew at each button event, so clickability can change without
    // reinstalling the filter.
    if (!widget || mouse->button() != Qt::LeftButton || !isClickable_())
        return QObject::eventFilter(watched, event);
    // Run from the event loop: the click may replace the very view that was clicked.
    if (type == QEvent::MouseButtonRelease && widget->rect().contains(mouse->position().toPoint()))
        QMetaObject::invokeMethod(this, clicked_, Qt::QueuedConnection);
    // Consumes the press and double click as well, and a release outside the widget, which runs
    // nothing.
    return true;
}

} // namespace platform

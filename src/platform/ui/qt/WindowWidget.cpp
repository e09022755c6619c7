/*
 * Calls the owner's callback ahead of Qt's own close handling, turns a plain Escape into a close,
 * and outlines the widget when it is a popup.
 */
#include "WindowWidget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

namespace platform {

WindowWidget::WindowWidget(std::function<void()> willClose)
    : willClose_(std::move(willClose))
{
}

void WindowWidget::closeEvent(QCloseEvent* event)
{
    willClose_();
    QWidget::closeEvent(event);
}

void WindowWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && windowType() != Qt::Popup) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace platform

namespace platform {

void WindowWidget::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (windowType() != Qt::Popup)
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    // The outline is painted one pixel beyond the rectangle's width and height, so at full size
    // its right and bottom lines would be clipped.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace platform

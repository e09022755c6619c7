#include "WindowWidget.h"

#include <QCloseEvent>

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

} // namespace platform

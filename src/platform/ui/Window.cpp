#include "Window.h"

#include <platform/ui/qt/WidgetAdoption.h>
#include <platform/ui/qt/WindowWidget.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace platform {

struct Window::Impl {
    std::shared_ptr<ViewController> controller;
    QPointer<QWidget> content;
    std::unique_ptr<WindowWidget> frame;
    unsigned styleMask = StyleMaskTitled | StyleMaskClosable | StyleMaskMiniaturizable | StyleMaskResizable;
    // A window on screen is held by the application, as the desktop's windows are: releasing the last
    // reference of its opener does not take it off the screen; closing does.
    std::shared_ptr<Window> onScreen;

    void willClose()
    {
        if (frame->isVisible() && controller)
            controller->viewWillDisappear();
        // Released after the close event has been handled, since it may end this window and its widget.
        if (onScreen)
            QMetaObject::invokeMethod(
                qApp, [window = std::move(onScreen)] {}, Qt::QueuedConnection);
    }
};

Window::Window()
    : impl_(std::make_unique<Impl>())
{
}

Window::~Window()
{
    // The content's view owns its widget, so it leaves the frame before the frame goes.
    if (impl_->content) {
        impl_->frame->layout()->removeWidget(impl_->content);
        impl_->content->hide();
        impl_->content->setParent(nullptr);
    }
}

std::shared_ptr<Window> Window::windowWithContentViewController(const std::shared_ptr<ViewController>& controller)
{
    std::shared_ptr<Window> window(new Window());
    Impl& impl = *window->impl_;
    impl.controller = controller;
    impl.frame = std::make_unique<WindowWidget>([&impl] { impl.willClose(); });
    auto* layout = new QVBoxLayout(impl.frame.get());
    layout->setContentsMargins(0, 0, 0, 0);
    if (controller && controller->view()) {
        impl.content = widgetOf(*controller->view());
        layout->addWidget(impl.content);
    }
    return window;
}

void Window::setTitle(const std::string& title) { impl_->frame->setWindowTitle(QString::fromStdString(title)); }

std::string Window::title() const { return impl_->frame->windowTitle().toStdString(); }

unsigned Window::styleMask() const { return impl_->styleMask; }

void Window::setStyleMask(unsigned mask)
{
    impl_->styleMask = mask;
    // Without the resizable flag the window keeps the size its content asks for; the desktop's window
    // manager sees equal minimum and maximum sizes and offers no resizing.
    QLayout* layout = impl_->frame->layout();
    if (mask & StyleMaskResizable) {
        layout->setSizeConstraint(QLayout::SetDefaultConstraint);
        impl_->frame->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        layout->setSizeConstraint(QLayout::SetFixedSize);
    }
    layout->activate();
}

void Window::makeKeyAndOrderFront(Object*)
{
    WindowWidget& frame = *impl_->frame;
    if (!frame.isVisible() && impl_->controller)
        impl_->controller->viewWillAppear();
    impl_->onScreen = shared_from_this();
    frame.show();
    frame.raise();
    frame.activateWindow();
}

void Window::close() { impl_->frame->close(); }

bool Window::isVisible() const { return impl_->frame->isVisible(); }

const std::shared_ptr<ViewController>& Window::contentViewController() const { return impl_->controller; }

bool Window::writePng(const std::string& path, double scale) const
{
    if (!(scale > 0))
        return false;
    WindowWidget& frame = *impl_->frame;
    frame.ensurePolished();
    frame.layout()->activate();
    // A window never shown has not been given its size yet.
    if (!frame.isVisible() && !frame.testAttribute(Qt::WA_Resized))
        frame.adjustSize();
    QImage image(frame.size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        frame.render(&painter);
    }
    return image.save(QString::fromStdString(path), "PNG");
}

} // namespace platform

#pragma once

#include "WindowWidget.h"
#include <platform/ui/Window.h>

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QScrollArea>

#include <memory>

namespace platform {

struct Window::Impl {
    std::shared_ptr<ViewController> controller;
    QPointer<QWidget> content;
    // Holds the content when it is larger than the screen's work area.
    QPointer<QScrollArea> scrollArea;
    std::unique_ptr<WindowWidget> frame;
    unsigned styleMask = StyleMaskTitled | StyleMaskClosable | StyleMaskMiniaturizable | StyleMaskResizable;
    // A window on screen is held by the application, as the desktop's windows are: releasing the last
    // reference of its opener does not take it off the screen; closing does.
    std::shared_ptr<Window> onScreen;

    void fitWorkArea();
    // What the window shows, at a pixel scale.
    QImage image(double scale) const;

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

} // namespace platform

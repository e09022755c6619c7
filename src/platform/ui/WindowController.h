/*
 * Shares ownership of one window, fixed at construction, and brings it to the front on request;
 * with a null window, showing does nothing.
 */
#pragma once

#include "Window.h"
#include <platform/core/Object.h>

#include <memory>

namespace platform {

class WindowController : public Responder {
public:
    explicit WindowController(std::shared_ptr<Window> window)
        : window_(std::move(window))
    {
    }
    const std::shared_ptr<Window>& window() const { return window_; }
    void showWindow(Object* sender)
    {
        if (window_)
            window_->makeKeyAndOrderFront(sender);
    }

private:
    std::shared_ptr<Window> window_;
};

} // namespace platform

#pragma once

#include "View.h"
#include "ViewController.h"
#include <platform/core/Object.h>

#include <memory>
#include <string>

namespace platform {

enum StyleMask : unsigned {
    StyleMaskTitled = 1,
    StyleMaskClosable = 2,
    StyleMaskMiniaturizable = 4,
    StyleMaskResizable = 8,
};

// A top-level window with a controller's view as its content. Closing it runs the controller's
// viewWillDisappear.
class Window : public Object, public std::enable_shared_from_this<Window> {
public:
    static std::shared_ptr<Window> windowWithContentViewController(const std::shared_ptr<ViewController>& controller);
    ~Window() override;

    void setTitle(const std::string& title);
    std::string title() const;
    unsigned styleMask() const;
    void setStyleMask(unsigned mask);
    void makeKeyAndOrderFront(Object* sender);
    // Shows the window without a frame beside the window that holds the view (an open menu, mostly): to
    // its right with the tops level, or to its left where the screen ends. Like a popup it closes at Escape
    // and at a click outside it.
    void popUpBesideView(const View& view);
    void close();
    bool isVisible() const;
    const std::shared_ptr<ViewController>& contentViewController() const;
    // Writes what the window shows as PNG.
    bool writePng(const std::string& path, double scale) const;

    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    Window();
    std::unique_ptr<Impl> impl_;
};

} // namespace platform

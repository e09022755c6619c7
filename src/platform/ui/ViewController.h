#pragma once

#include "View.h"
#include <platform/core/Object.h>

#include <memory>

namespace platform {

// The controller of a window's content view, created by a storyboard.
class ViewController : public Responder, public std::enable_shared_from_this<ViewController> {
public:
    ~ViewController() override = default;

    const std::shared_ptr<View>& view() const { return view_; }
    void setView(const std::shared_ptr<View>& view) { view_ = view; }

    virtual void viewDidLoad() { }
    virtual void viewWillAppear() { }
    virtual void viewWillDisappear() { }

private:
    std::shared_ptr<View> view_;
};

} // namespace platform

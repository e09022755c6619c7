#pragma once

// Stand-in until the widgets' own View lands: what a view holds.
#include <platform/View.h>

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace platform {

struct View::Impl {
    QPointer<QWidget> widget;
    std::vector<std::shared_ptr<View>> subviews;
    View* superview = nullptr;
};

} // namespace platform

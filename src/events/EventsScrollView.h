#pragma once

#include <platform/ui/View.h>

#include <memory>

// The events item's view while the events list may be taller than the screen leaves room for: it shows the
// list's top part, at its own height, and the wheel moves the list through it a row a notch. As the root of
// a menu item's view it clips what lies outside it.
class EventsScrollView final : public platform::View {
public:
    // The list's content takes `contentHeight` below its top; the view takes `height`, at most that.
    EventsScrollView(
        const std::shared_ptr<platform::View>& list, double width, double height, double contentHeight, double step);

    // How far the list is moved up from showing its top.
    double scrollOffset() const { return offset_; }
    bool scrollWheel(const platform::ScrollEvent& event) override;
    std::string className() const override { return "EventsScrollView"; }

private:
    void placeList();

    std::shared_ptr<platform::View> list_;
    double contentHeight_;
    double step_;
    double offset_ = 0;
};

/*
 * Moves a list behind a fixed window: the wheel changes one clamped offset, and placeList turns it
 * into the list's frame.
 */
#include "EventsScrollView.h"

#include <algorithm>

using namespace platform;

EventsScrollView::EventsScrollView(
    const std::shared_ptr<View>& list, double width, double height, double contentHeight, double step)
    : View(makeRect(0, 0, width, std::min(height, contentHeight)))
    , list_(list)
    , contentHeight_(contentHeight)
    , step_(step)
{
    addSubview(list_);
    placeList();
}

bool EventsScrollView::scrollWheel(const ScrollEvent& event)
{
    const double hidden = contentHeight_ - frame().size.height;
    // With 500 of content in a view of 300 the offset stays within 0 and 200. The inner max keeps
    // clamp's upper bound from falling below its lower one.
    const double offset = std::clamp(offset_ + event.stepsY * step_, 0.0, std::max(0.0, hidden));
    if (offset != offset_) {
        offset_ = offset;
        placeList();
    }
    return true;
}

// The list's top at the view's top, moved up by the offset.
void EventsScrollView::placeList()
{
    Rect frame = list_->frame();
    frame.origin.y = this->frame().size.height - frame.size.height + offset_;
    list_->setFrame(frame);
}

#include "StatusBarButton.h"

namespace platform {

void StatusBarButton::setTitle(const std::string& title)
{
    title_ = title;
    notify();
}

void StatusBarButton::setAlternateTitle(const std::string& title)
{
    alternateTitle_ = title;
    notify();
}

void StatusBarButton::setToolTip(const std::string& toolTip)
{
    if (toolTip == toolTip_)
        return;
    toolTip_ = toolTip;
    notify();
}

StatusBarButton::~StatusBarButton()
{
    if (image_)
        image_->removeObserver(this);
}

void StatusBarButton::setImage(const std::shared_ptr<Image>& image)
{
    if (image_)
        image_->removeObserver(this);
    image_ = image;
    if (image_)
        image_->addObserver(this);
    notify();
}

void StatusBarButton::setImagePosition(ImagePosition position)
{
    imagePosition_ = position;
    notify();
}

ImagePosition StatusBarButton::shownImagePosition() const
{
    const bool blankTitle = title_.find_first_not_of(" \t\r\n") == std::string::npos;
    return blankTitle && image_ ? ImagePosition::ImageLeft : imagePosition_;
}

void StatusBarButton::setFrameOrigin(Point origin)
{
    origin_ = origin;
    notify();
}

// The listener compares what it shows with what the button now holds, so telling it about a setter that
// changed nothing costs a comparison, not a signal on the bus.
void StatusBarButton::notify()
{
    if (listener_)
        listener_->buttonChanged();
}

} // namespace platform

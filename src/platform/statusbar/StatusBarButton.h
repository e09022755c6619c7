#pragma once

#include <platform/core/Geometry.h>
#include <platform/graphics/Image.h>

#include <memory>
#include <string>

namespace platform {

enum class ImagePosition { NoImage = 0, ImageLeft = 2 };

// The button of a status item: what the panel shows. Hosts learn of each change through the item, also of
// a change of the shown image's template flag.
class StatusBarButton final : private Image::Observer {
public:
    StatusBarButton() = default;
    ~StatusBarButton() override;
    StatusBarButton(const StatusBarButton&) = delete;
    StatusBarButton& operator=(const StatusBarButton&) = delete;

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void buttonChanged() = 0;
    };

    void setTitle(const std::string& title);
    const std::string& title() const { return title_; }
    void setAlternateTitle(const std::string& title);
    // Text the panel shows under the title in the item's tooltip (lines apart by "\n"), empty for none: text of the
    // program's own (place names, times), as a panel may read it as markup.
    void setToolTip(const std::string& toolTip);
    const std::string& toolTip() const { return toolTip_; }
    const std::string& alternateTitle() const { return alternateTitle_; }
    void setImage(const std::shared_ptr<Image>& image);
    const std::shared_ptr<Image>& image() const { return image_; }
    void setImagePosition(ImagePosition position);
    ImagePosition imagePosition() const { return imagePosition_; }
    // What the panel shows of the image: what its position says, and the image whenever the title shows
    // nothing, so that the item can never be invisible and out of reach.
    ImagePosition shownImagePosition() const;
    void setFrameOrigin(Point origin);
    Point frameOrigin() const { return origin_; }

    void setListener(Listener* listener) { listener_ = listener; }

private:
    void imageDidChange() override { notify(); }
    void notify();
    std::string title_;
    std::string alternateTitle_;
    std::string toolTip_;
    std::shared_ptr<Image> image_;
    ImagePosition imagePosition_ = ImagePosition::NoImage;
    Point origin_;
    Listener* listener_ = nullptr;
};

} // namespace platform

#include "platform/Image.h"

namespace platform {

// Paints the whole image opaque red, so that tests can tell a tinted template from a plain image.
struct Image::Impl {
    Size size;
    bool isTemplate = false;
};

Image::Image(Size size)
    : impl_(std::make_unique<Impl>())
{
    impl_->size = size;
}
Image::~Image() = default;
Size Image::size() const { return impl_->size; }
void Image::setTemplate(bool isTemplate) { impl_->isTemplate = isTemplate; }
bool Image::isTemplate() const { return impl_->isTemplate; }

std::vector<std::uint32_t> Image::argbPixels(int pixelWidth, int pixelHeight) const
{
    return std::vector<std::uint32_t>(static_cast<std::size_t>(pixelWidth) * pixelHeight, 0xffff0000u);
}

} // namespace platform

namespace platform {

std::shared_ptr<Image> Image::imageNamed(const std::string& name)
{
    if (name != "calendar")
        return nullptr;
    return std::make_shared<Image>(Size { 16, 16 });
}

} // namespace platform

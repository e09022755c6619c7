#include "PanelIcon.h"

#include <platform/defaults/UserDefaults.h>
#include <platform/graphics/Image.h>

#include <cmath>

namespace platform {

namespace {

    constexpr int panelHeights[] = { 16, 22, 32, 48 };

    QImage renderAt(const Image& image, int height, std::optional<QRgb> tint)
    {
        Size size = image.size();
        if (size.width <= 0 || size.height <= 0)
            return {};
        int width = std::max(1, static_cast<int>(std::lround(height * size.width / size.height)));
        std::vector<std::uint32_t> pixels = image.argbPixels(width, height);
        if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
            return {};
        QImage picture(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < width; ++x) {
                QRgb premultiplied = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x];
                int alpha = qAlpha(premultiplied);
                // A template image keeps only its shape (the alpha); the colour is the panel's.
                line[x] = tint ? qRgba(qRed(*tint), qGreen(*tint), qBlue(*tint), alpha) : qUnpremultiply(premultiplied);
            }
        }
        return picture;
    }

} // namespace

// The system key is absent on a light desktop and "Dark" on a dark one, as the portal reports it.
PanelIcon::Appearance PanelIcon::currentAppearance()
{
    auto style = UserDefaults::standardUserDefaults()->stringForKey("AppleInterfaceStyle");
    return style && *style != "Light" ? Appearance::Dark : Appearance::Light;
}

QList<QImage> PanelIcon::render(const Image& image, Appearance appearance)
{
    std::optional<QRgb> tint;
    if (image.isTemplate())
        tint = appearance == Appearance::Dark ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    QList<QImage> pictures;
    for (int height : panelHeights) {
        QImage picture = renderAt(image, height, tint);
        if (!picture.isNull())
            pictures.append(picture);
    }
    return pictures;
}

} // namespace platform

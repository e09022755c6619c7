/*
 * Rasterises an image at a fixed set of heights and can ring the results with a contrasting
 * outline. Rendering picks a tint for template images, asks the image for premultiplied pixels at
 * each height and converts them to straight ARGB32. Outlining is a separate pass over finished
 * pictures, which measures their brightness to choose the ring's colour. No state is shared
 * between calls.
 */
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
        // The width follows the image's proportions: 30x20 at height 16 gives 16 * 30 / 20 = 24. A
        // very narrow image still gets one pixel.
        int width = std::max(1, static_cast<int>(std::lround(height * size.width / size.height)));
        // The pixels come row by row, premultiplied. Any other count than width * height would
        // make the indexing below run past the end, so it yields a null picture, which render()
        // leaves out.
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

    // The relative luminance of the picture's visible pixels, weighted by their opacity.
    double luminanceOf(const QImage& picture)
    {
        double sum = 0;
        double weight = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                QRgb pixel = picture.pixel(x, y);
                double alpha = qAlpha(pixel) / 255.0;
                sum += alpha * (0.2126 * qRed(pixel) + 0.7152 * qGreen(pixel) + 0.0722 * qBlue(pixel)) / 255.0;
                weight += alpha;
            }
        }
        // A picture with no visible pixel has no weight to divide by and counts as black.
        return weight > 0 ? sum / weight : 0;
    }

    QImage outlinedPicture(const QImage& picture)
    {
        QImage source = picture.convertToFormat(QImage::Format_ARGB32);
        QRgb ring = luminanceOf(source) < 0.5 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        // The integer division gives 0 for 16 and 1 for 22 and 32, so those get a radius of 1; 48
        // gets 2.
        int radius = std::max(1, source.height() / 20);
        QImage result(source.size(), QImage::Format_ARGB32);
        for (int y = 0; y < source.height(); ++y) {
            for (int x = 0; x < source.width(); ++x) {
                // The strongest opacity in the square around the pixel spreads the shape outwards
                // by the radius. The pixel itself is part of the square, so the ring is at least
                // as opaque as the picture there.
                int around = 0;
                for (int dy = -radius; dy <= radius; ++dy) {
                    for (int dx = -radius; dx <= radius; ++dx) {
                        if (source.rect().contains(x + dx, y + dy))
                            around = std::max(around, qAlpha(source.pixel(x + dx, y + dy)));
                    }
                }
                // The picture over its ring, blended by the picture's own opacity.
                QRgb over = source.pixel(x, y);
                double a = qAlpha(over) / 255.0;
                double ringAlpha = around / 255.0;
                // Straight-alpha "over": each colour is weighted by its share and divided by the
                // total opacity. A black pixel of alpha 128 over a fully opaque white ring gives
                // alpha 255 and grey 255 * 127 / 255 = 127; an opaque pixel hides the ring
                // entirely.
                double alpha = a + ringAlpha * (1 - a);
                auto mix = [&](int top, int bottom) {
                    return alpha > 0 ? static_cast<int>(std::lround((top * a + bottom * ringAlpha * (1 - a)) / alpha))
                                     : 0;
                };
                result.setPixel(x, y,
                    qRgba(mix(qRed(over), qRed(ring)), mix(qGreen(over), qGreen(ring)), mix(qBlue(over), qBlue(ring)),
                        static_cast<int>(std::lround(alpha * 255))));
            }
        }
        return result;
    }

} // namespace

QList<QImage> PanelIcon::outlined(const QList<QImage>& pictures)
{
    QList<QImage> result;
    for (const QImage& picture : pictures)
        result.append(outlinedPicture(picture));
    return result;
}

// The system key is absent on a light desktop and "Dark" on a dark one, as the portal reports it.
PanelIcon::Appearance PanelIcon::currentAppearance()
{
    auto style = UserDefaults::standardUserDefaults()->stringForKey("AppleInterfaceStyle");
    // Any stored value except "Light" counts as dark, not just "Dark".
    return style && *style != "Light" ? Appearance::Dark : Appearance::Light;
}

QList<QImage> PanelIcon::render(const Image& image, Appearance appearance)
{
    std::optional<QRgb> tint;
    if (image.isTemplate())
        tint = appearance == Appearance::Dark ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    QList<QImage> pictures;
    // A height that fails to render is skipped, so the list may be shorter than panelHeights, or
    // empty.
    for (int height : panelHeights) {
        QImage picture = renderAt(image, height, tint);
        if (!picture.isNull())
            pictures.append(picture);
    }
    return pictures;
}

} // namespace platform

#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <functional>

namespace testing_support {

// What a widget and its children paint, on a transparent ground, at a device pixel ratio.
inline QImage renderWidget(QWidget& widget, qreal scale = 1)
{
    QImage image(widget.size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The pixels that pass a test, counted.
inline int countPixels(const QImage& image, const std::function<bool(const QColor&)>& test)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += test(image.pixelColor(x, y)) ? 1 : 0;
    }
    return count;
}

// The smallest rectangle, in pixels, holding every pixel that passes the test; empty when none does.
inline QRect pixelBounds(const QImage& image, const std::function<bool(const QColor&)>& test)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (test(image.pixelColor(x, y)))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

inline bool isInk(const QColor& color) { return color.alpha() > 96; }
inline bool isReddish(const QColor& color) { return color.alpha() > 96 && color.red() > 150 && color.blue() < 100; }
inline bool isBluish(const QColor& color) { return color.alpha() > 96 && color.blue() > 150 && color.red() < 100; }

} // namespace testing_support

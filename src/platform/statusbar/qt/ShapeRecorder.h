#pragma once

#include <QColor>
#include <QPaintDevice>
#include <QPainterPath>
#include <QSizeF>

#include <memory>
#include <vector>

namespace platform {

// A paint device that keeps what is painted on it as filled shapes instead of pixels: every fill, stroke
// and glyph becomes an outline in the device's coordinates with the colour it was painted in. Images
// become vector documents this way (an icon theme's SVG drawn from the same artwork as the pixels).
// Clipping and raster images are not kept.
class ShapeRecorder final : public QPaintDevice {
public:
    struct Shape {
        QPainterPath outline;
        // Opacity included.
        QColor colour;
    };

    explicit ShapeRecorder(QSizeF size);
    ~ShapeRecorder() override;

    QPaintEngine* paintEngine() const override;
    const std::vector<Shape>& shapes() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    QSizeF size_;
    std::unique_ptr<Engine> engine_;
};

} // namespace platform

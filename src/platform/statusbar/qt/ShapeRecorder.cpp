/*
 * Collects vector painting as a list of filled, coloured outlines. QPainter sends state changes
 * and primitives to the engine, which turns polygons into paths, strokes into outlines and passes
 * both to keep(), where transform and opacity are applied. The shapes stay in painting order, so
 * drawing them in sequence restores the layering. The device itself only owns the engine and
 * answers Qt's questions about size and resolution.
 */
#include "ShapeRecorder.h"

#include <QPaintEngine>
#include <QPainterPathStroker>

#include <climits>
#include <cmath>
#include <utility>

namespace platform {

class ShapeRecorder::Engine final : public QPaintEngine {
public:
    // The painter hands over paths untransformed, with their pen and brush; the engine applies both.
    Engine()
        : QPaintEngine(AllFeatures)
    {
    }

    // Nothing is cleared here: a second painter on the same recorder adds its shapes after the
    // first one's.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override
    {
        // Only the parts flagged as changed are copied; the others keep their values from earlier
        // updates.
        QPaintEngine::DirtyFlags flags = state.state();
        if (flags & DirtyPen)
            pen_ = state.pen();
        if (flags & DirtyBrush)
            brush_ = state.brush();
        if (flags & DirtyTransform)
            transform_ = state.transform();
        if (flags & DirtyOpacity)
            opacity_ = state.opacity();
    }

    void drawPath(const QPainterPath& path) override
    {
        // Fill before stroke, as QPainter layers them, so the stroke ends up on top.
        if (brush_.style() != Qt::NoBrush)
            keep(path, brush_.color());
        if (pen_.style() != Qt::NoPen && pen_.brush().style() != Qt::NoBrush) {
            QPainterPathStroker stroker(pen_);
            // A cosmetic pen is one device pixel wide whatever the transform.
            if (pen_.isCosmetic())
                stroker.setWidth(std::max(pen_.widthF(), 1.0) / std::max(transform_.m11(), 1e-6));
            keep(stroker.createStroke(path), pen_.color());
        }
    }

    void drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) override
    {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + pointCount)));
        // Closing the path also gives the last edge its stroke; a polyline stays open.
        if (mode != PolylineMode)
            path.closeSubpath();
        path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        if (mode == PolylineMode) {
            // A polyline is never filled, so the brush is set aside while drawPath() runs and put
            // back for later primitives.
            QBrush brush = std::exchange(brush_, Qt::NoBrush);
            drawPath(path);
            brush_ = brush;
        } else {
            drawPath(path);
        }
    }

    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }

    const std::vector<Shape>& shapes() const { return shapes_; }

private:
    void keep(const QPainterPath& path, QColor colour)
    {
        if (path.isEmpty())
            return;
        // The painter's opacity multiplies the colour's own: 0.5 and 0.5 leave 0.25. Shapes that
        // end up invisible are dropped.
        colour.setAlphaF(colour.alphaF() * opacity_);
        if (colour.alpha() == 0)
            return;
        // Mapped now, because the transform may change before the next shape.
        shapes_.push_back(Shape { transform_.map(path), colour });
    }

    QPen pen_;
    QBrush brush_;
    QTransform transform_;
    qreal opacity_ = 1;
    std::vector<Shape> shapes_;
};

ShapeRecorder::ShapeRecorder(QSizeF size)
    : size_(size)
    , engine_(std::make_unique<Engine>())
{
}

// Defined here, where Engine is complete, as the unique_ptr needs that to delete it.
ShapeRecorder::~ShapeRecorder() = default;

QPaintEngine* ShapeRecorder::paintEngine() const { return engine_.get(); }

const std::vector<ShapeRecorder::Shape>& ShapeRecorder::shapes() const { return engine_->shapes(); }

// One unit a pixel at the resolution of an image, so text takes the size it has in the image's pixels.
int ShapeRecorder::metric(PaintDeviceMetric metric) const
{
    constexpr int dotsPerInch = 96;
    switch (metric) {
    case PdmWidth:
        // Rounded up so that a fractional size is fully covered: 18.5 gives 19.
        return static_cast<int>(std::ceil(size_.width()));
    case PdmHeight:
        return static_cast<int>(std::ceil(size_.height()));
    case PdmWidthMM:
        return static_cast<int>(std::ceil(size_.width() * 25.4 / dotsPerInch));
    case PdmHeightMM:
        return static_cast<int>(std::ceil(size_.height() * 25.4 / dotsPerInch));
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return dotsPerInch;
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // Qt divides this value by the same scale, so it reads a ratio of 1.
        return static_cast<int>(devicePixelRatioFScale());
    }
    return 0;
}

} // namespace platform

#pragma once

#include <platform/graphics/AttributedString.h>
#include <platform/graphics/Image.h>

#include <QImage>

#include <memory>
#include <variant>
#include <vector>

class QPainter;
class QSvgRenderer;

namespace platform {

struct ImageDrawing;

struct DrawImageOp {
    std::shared_ptr<const ImageDrawing> source;
    Point point;
    Rect fromRect;
    double fraction = 1;
};

struct DrawTextOp {
    AttributedString text;
    Rect rect;
};

using DrawingOp = std::variant<DrawImageOp, DrawTextOp>;

// What an image shows, in points: an SVG document (for resource images), then the drawing recorded
// between lockFocus and unlockFocus. Kept as a display list so it renders sharp at any pixel size.
struct ImageDrawing {
    Size size;
    std::shared_ptr<QSvgRenderer> svg;
    std::vector<DrawingOp> ops;

    // Paints into a painter whose units are this image's points, origin top left, y down.
    void render(QPainter& painter) const;
};

struct Image::Impl {
    // Shared with the images that drew this one; copied before it changes.
    std::shared_ptr<ImageDrawing> drawing;
    bool isTemplate = false;
    std::vector<Image::Observer*> observers;

    // The image between lockFocus and unlockFocus, where drawing goes; nullptr when none has focus.
    static Impl* focused();
    void record(DrawingOp op);
    // Premultiplied ARGB32 of the whole image scaled to pixelSize.
    QImage render(QSize pixelSize) const;
};

} // namespace platform

/*
 * Records drawing as a list of operations and replays it when pixels are asked for. lockFocus puts
 * an image on a stack, and drawAtPoint, like the text drawing elsewhere, records into the
 * innermost one until unlockFocus. argbPixels and writePng go through Impl::render, which scales
 * points to pixels and lets ImageDrawing::render replay the operations, descending into the
 * drawings of nested images. Images drawn into others share their drawing until one of them
 * records again.
 */
#include "Image.h"

#include <platform/graphics/qt/ImageImpl.h>
#include <platform/graphics/qt/QtConversions.h>
#include <platform/graphics/qt/TextLine.h>

#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
    // Images with focus, innermost last: lockFocus may nest.
    std::vector<Image::Impl*> focusStack;

    // Joins several lambdas into one callable, so that std::visit picks the one for the
    // operation's type.
    template <class... Visitors> struct Overloaded : Visitors... {
        using Visitors::operator()...;
    };
    template <class... Visitors> Overloaded(Visitors...) -> Overloaded<Visitors...>;
}

void ImageDrawing::render(QPainter& painter) const
{
    // The resource picture comes first, so recorded operations lie on top of it.
    if (svg)
        svg->render(&painter, QRectF(0, 0, size.width, size.height));
    for (const DrawingOp& op : ops) {
        std::visit(Overloaded {
                       [&](const DrawImageOp& image) {
                           const ImageDrawing& source = *image.source;
                           Rect from = image.fromRect;
                           if (from.size.width <= 0 || from.size.height <= 0)
                               from = { {}, source.size };
                           // Points are y up: flip the destination into the painter's top-left space.
                           QRectF target(image.point.x, size.height - image.point.y - from.size.height, from.size.width,
                               from.size.height);
                           // The source is replayed whole, so the clip is what limits it to
                           // fromRect. Intersecting keeps the clip of an enclosing image, and
                           // multiplying the opacity lets nested fractions combine: 0.5 within 0.5
                           // gives 0.25.
                           painter.save();
                           painter.setClipRect(target, Qt::IntersectClip);
                           painter.setOpacity(painter.opacity() * image.fraction);
                           // Places the source so that fromRect lands on target. With height 100,
                           // point y 10, and a part 20 high at y 5 of a source 40 high, the
                           // target's top is 70; the shift is 55, and the part starts 15 below the
                           // source's top.
                           painter.translate(image.point.x - from.origin.x,
                               size.height - (image.point.y - from.origin.y) - source.size.height);
                           source.render(painter);
                           painter.restore();
                       },
                       [&](const DrawTextOp& text) {
                           QRectF target(text.rect.origin.x, size.height - text.rect.maxY(), text.rect.size.width,
                               text.rect.size.height);
                           // The same fallback font and colour as in AttributedString::size, so
                           // text is drawn as it was measured.
                           TextLine line(text.text, Font::systemFontOfSize(12), Color::blackColor());
                           line.draw(painter, target, line.paragraphAlignment().value_or(TextAlignment::Left), false);
                       },
                   },
            op);
    }
}

Image::Impl* Image::Impl::focused() { return focusStack.empty() ? nullptr : focusStack.back(); }

void Image::Impl::record(DrawingOp op)
{
    // Another image may hold this drawing as its source. Copying before the change keeps that
    // image as it was when drawn, and keeps an image drawn into itself from containing itself.
    if (drawing.use_count() > 1)
        drawing = std::make_shared<ImageDrawing>(*drawing);
    drawing->ops.push_back(std::move(op));
}

QImage Image::Impl::render(QSize pixelSize) const
{
    QImage image(pixelSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // An image without area would make the scale below divide by zero; it stays transparent.
    if (image.isNull() || drawing->size.width <= 0 || drawing->size.height <= 0)
        return image;
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(pixelSize.width() / drawing->size.width, pixelSize.height() / drawing->size.height);
    drawing->render(painter);
    return image;
}

std::shared_ptr<Image> Image::imageNamed(const std::string& name)
{
    auto svg = std::make_shared<QSvgRenderer>(QStringLiteral(":/images/%1.svg").arg(toQString(name)));
    if (!svg->isValid())
        return nullptr;
    // The view box gives the size in points.
    QSizeF size = svg->viewBoxF().size();
    auto image = std::make_shared<Image>(Size { size.width(), size.height() });
    image->impl_->drawing->svg = std::move(svg);
    return image;
}

Image::Image(Size size)
    : impl_(std::make_unique<Impl>())
{
    impl_->drawing = std::make_shared<ImageDrawing>();
    impl_->drawing->size = size;
}

// Removes every entry of this image, so that focused cannot return a destroyed Impl. Images it was
// drawn into keep the shared drawing.
Image::~Image() { std::erase(focusStack, impl_.get()); }

Size Image::size() const { return impl_->drawing->size; }
void Image::setTemplate(bool isTemplate)
{
    if (impl_->isTemplate == isTemplate)
        return;
    impl_->isTemplate = isTemplate;
    // A copy: an observer may stop observing while it is told.
    auto observers = impl_->observers;
    for (Observer* observer : observers)
        observer->imageDidChange();
}

bool Image::isTemplate() const { return impl_->isTemplate; }

// An observer added twice is told twice, yet one removal takes out both entries.
void Image::addObserver(Observer* observer) { impl_->observers.push_back(observer); }
void Image::removeObserver(Observer* observer) { std::erase(impl_->observers, observer); }

void Image::lockFocus() { focusStack.push_back(impl_.get()); }

void Image::unlockFocus()
{
    // Takes out only this image's innermost entry, even when another was locked later: A, B, A
    // becomes A, B. Without an entry nothing happens.
    auto last = std::find(focusStack.rbegin(), focusStack.rend(), impl_.get());
    if (last != focusStack.rend())
        focusStack.erase(std::next(last).base());
}

void Image::drawAtPoint(Point point, Rect fromRect, CompositingOperation operation, double fraction) const
{
    // Source-over is the only compositing the program draws with.
    (void)operation;
    if (Impl* target = Impl::focused())
        target->record(DrawImageOp { impl_->drawing, point, fromRect, fraction });
}

std::vector<std::uint32_t> Image::argbPixels(int pixelWidth, int pixelHeight) const
{
    if (pixelWidth <= 0 || pixelHeight <= 0)
        return {};
    QImage image = impl_->render({ pixelWidth, pixelHeight });
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(pixelWidth) * static_cast<std::size_t>(pixelHeight));
    // Copied row by row, since a scan line is reached by its own address.
    for (int y = 0; y < pixelHeight; ++y) {
        auto row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        pixels.insert(pixels.end(), row, row + pixelWidth);
    }
    return pixels;
}

bool Image::writePng(const std::string& path, double scale) const
{
    // At least one pixel each way, so a tiny image or scale still gives a valid bitmap; 15 points
    // at scale 1.5 give 23.
    auto pixels = [scale](double points) { return std::max(1, static_cast<int>(std::lround(points * scale))); };
    QImage image = impl_->render({ pixels(size().width), pixels(size().height) });
    return image.save(toQString(path), "PNG");
}

} // namespace platform

#pragma once

#include <platform/core/Geometry.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class CompositingOperation { SourceOver = 2 };

// An image in points. Drawing between lockFocus and unlockFocus is recorded and rendered afresh at
// whatever pixel size it is shown, so it stays sharp at any device pixel ratio.
class Image {
public:
    // Whoever shows the image, told when its template flag changes so that it shows it anew.
    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void imageDidChange() = 0;
    };

    // A resource image of the application ("calendar"); nullptr when the resource is missing.
    static std::shared_ptr<Image> imageNamed(const std::string& name);
    explicit Image(Size size);
    ~Image();

    Size size() const;
    void setTemplate(bool isTemplate);
    bool isTemplate() const;
    void addObserver(Observer* observer);
    void removeObserver(Observer* observer);

    void lockFocus();
    void unlockFocus();
    // Draws this image into the focused image at point, from fromRect of this image (an empty rect
    // means the whole image).
    void drawAtPoint(Point point, Rect fromRect, CompositingOperation operation, double fraction) const;

    // Premultiplied ARGB32 pixels (row by row) of the image rendered at that pixel size.
    std::vector<std::uint32_t> argbPixels(int pixelWidth, int pixelHeight) const;
    // Writes the image at pixel scale (1 = one pixel a point) as PNG; false when it could not be written.
    bool writePng(const std::string& path, double scale) const;

    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace platform

#pragma once

#include <cstddef>

namespace platform {

// Geometry in points: origin at the bottom left, y growing upwards.
struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    Point origin;
    Size size;
    double maxX() const { return origin.x + size.width; }
    double maxY() const { return origin.y + size.height; }
    bool operator==(const Rect&) const = default;
};

inline Rect makeRect(double x, double y, double width, double height) { return Rect { { x, y }, { width, height } }; }

// A range of text, counted in UTF-16 code units as the toolkit's strings count them.
struct Range {
    std::size_t location = 0;
    std::size_t length = 0;
    static constexpr std::size_t notFound = static_cast<std::size_t>(-1);
    bool operator==(const Range&) const = default;
};

} // namespace platform

// Stand-in for the colour type until it is merged: fixed components only. Delete this file when the real
// Color lands.
#include <platform/Color.h>

#include <cmath>
#include <cstdio>

namespace platform {

Color::Color(Name name, Components components)
    : name_(name)
    , components_(components)
{
}

Color Color::colorWithRGBA(double red, double green, double blue, double alpha)
{
    return Color(Name::Fixed, { red, green, blue, alpha });
}

Color::Components Color::resolved() const { return components_; }

std::string Color::hexString() const
{
    auto byte = [](double value) { return static_cast<unsigned>(std::lround(value * 255)); };
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(components_.red), byte(components_.green),
        byte(components_.blue), byte(components_.alpha));
    return text;
}

} // namespace platform

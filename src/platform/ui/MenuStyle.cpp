#include "MenuStyle.h"

#include <platform/defaults/UserDefaults.h>
#include <platform/graphics/AttributedString.h>

#include <cmath>

namespace platform {

namespace {

    bool appearanceIsLight()
    {
        auto style = UserDefaults::standardUserDefaults()->stringForKey("AppleInterfaceStyle");
        return !style || *style == "Light";
    }

} // namespace

double MenuStyle::lineHeightForFont(const Font& font)
{
    TextAttributes attributes;
    attributes.font = font;
    return std::round(AttributedString("Aa", attributes).size().height);
}

Color MenuStyle::primaryTextColor()
{
    return appearanceIsLight() ? Color::blackColor() : Color::colorWithWhite(1.0, 1.0);
}

Color MenuStyle::highlightColor()
{
    return appearanceIsLight() ? Color::alternateSelectedControlColor() : Color::selectedControlColor();
}

Color MenuStyle::dimmedColor() { return appearanceIsLight() ? Color::grayColor() : Color::lightGrayColor(); }

} // namespace platform

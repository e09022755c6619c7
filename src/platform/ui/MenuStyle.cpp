/*
 * Measures a line's height and picks each text colour from a light and a dark variant, according
 * to the user's appearance setting.
 */
#include "MenuStyle.h"

#include <platform/defaults/UserDefaults.h>
#include <platform/graphics/AttributedString.h>

#include <cmath>

namespace platform {

namespace {

    // An appearance that was never set counts as light, and a value other than "Light" counts as
    // dark.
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
    // The height is that of the laid-out text, not the font's point size; 16.4 gives 16 and 16.5
    // gives 17.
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

Color MenuStyle::holidayColor()
{
    return appearanceIsLight() ? Color::colorWithRGBA(0.78, 0.10, 0.12, 1) : Color::colorWithRGBA(1.0, 0.48, 0.45, 1);
}

} // namespace platform

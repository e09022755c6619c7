#pragma once

#include <platform/graphics/Color.h>
#include <platform/graphics/Font.h>

namespace platform {

// What the menu's own views share of their look (the month grid, the events list and its rows, an event's
// details): the height of their lines of text and the appearance's text colours, looked up anew at each call.
class MenuStyle {
public:
    // The height of "Aa" in a font, rounded to a whole number.
    static double lineHeightForFont(const Font& font);
    static Color primaryTextColor();
    static Color highlightColor();
    static Color dimmedColor();
    // The day number and the name of a public holiday: a red apart from the highlight's blue, legible in both
    // appearances.
    static Color holidayColor();
};

} // namespace platform

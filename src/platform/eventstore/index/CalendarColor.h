#pragma once

#include <platform/graphics/Color.h>

#include <optional>
#include <string>

namespace platform {

// The colour of a calendar as calendar files and vdir folders write it.
class CalendarColor {
public:
    // A CSS colour name ("steelblue") or #rgb, #rgba, #rrggbb, #rrggbbaa; nullopt for anything else.
    static std::optional<Color> parse(const std::string& text);
    // A colour of a fixed palette picked by the path: the same calendar gets the same colour in every run.
    static Color forPath(const std::string& path);
};

} // namespace platform

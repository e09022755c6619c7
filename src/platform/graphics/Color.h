#pragma once

#include <string>

namespace platform {

// A colour: either fixed components or a named colour of the desktop that is resolved at each use for
// the current appearance (light or dark, from the system key "AppleInterfaceStyle").
class Color {
public:
    struct Components {
        double red = 0, green = 0, blue = 0, alpha = 1;
        bool operator==(const Components&) const = default;
    };

    static Color blackColor();
    static Color whiteColor();
    static Color clearColor();
    static Color grayColor();
    static Color lightGrayColor();
    static Color selectedControlColor();
    static Color alternateSelectedControlColor();
    // Named colours that depend on the appearance.
    static Color textColor();
    static Color secondaryLabelColor();
    static Color colorWithWhite(double white, double alpha);
    static Color colorWithRGBA(double red, double green, double blue, double alpha);
    // "#RRGGBB" or "#RRGGBBAA"; an unreadable text gives nullopt-like black with alpha 0 and ok = false.
    static Color colorWithHexString(const std::string& hex, bool* ok = nullptr);

    Components resolved() const;
    // "#RRGGBBAA" of the resolved colour.
    std::string hexString() const;
    bool operator==(const Color&) const = default;

private:
    enum class Name { Fixed, Text, SecondaryLabel };
    Color(Name name, Components components);
    Name name_ = Name::Fixed;
    Components components_;
};

} // namespace platform

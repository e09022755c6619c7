/*
 * Builds colours as fixed components or as names, and turns a name into components only when
 * resolved is called, so a stored text colour follows a change of appearance. Hex output goes
 * through resolved, while hex input gives a fixed colour.
 */
#include "Color.h"

#include <platform/defaults/qt/Appearance.h>

#include <QColor>
#include <QString>

#include <algorithm>
#include <cmath>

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

Color Color::colorWithWhite(double white, double alpha) { return colorWithRGBA(white, white, white, alpha); }

Color Color::blackColor() { return colorWithWhite(0, 1); }
Color Color::whiteColor() { return colorWithWhite(1, 1); }
Color Color::clearColor() { return colorWithWhite(0, 0); }
Color Color::grayColor() { return colorWithWhite(0.5, 1); }
Color Color::lightGrayColor() { return colorWithWhite(2.0 / 3.0, 1); }
// The desktop's selection blues: a light one behind selected text, a strong one for selected items.
Color Color::selectedControlColor() { return colorWithRGBA(0xB3 / 255.0, 0xD7 / 255.0, 1, 1); }
Color Color::alternateSelectedControlColor() { return colorWithRGBA(0, 0x63 / 255.0, 0xE1 / 255.0, 1); }
// Named colours leave their components at the defaults, which resolved does not read. Equality
// compares names, so this differs from blackColor even while both resolve to black.
Color Color::textColor() { return Color(Name::Text, {}); }
Color Color::secondaryLabelColor() { return Color(Name::SecondaryLabel, {}); }

Color Color::colorWithHexString(const std::string& hex, bool* ok)
{
    QString text = QString::fromStdString(hex);
    // Each character is checked first because toUInt alone would also take forms such as a "0x"
    // prefix.
    bool readable = text.startsWith('#') && (text.size() == 7 || text.size() == 9)
        && std::all_of(text.begin() + 1, text.end(),
            [](QChar c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); });
    unsigned value = readable ? text.mid(1).toUInt(nullptr, 16) : 0;
    if (ok)
        *ok = readable;
    if (!readable)
        return clearColor();
    // Six digits get an opaque alpha, so both forms are read alike: "#3366CC" becomes 0x3366CCFF,
    // whose top byte 0x33 is red.
    if (text.size() == 7)
        value = (value << 8) | 0xFF;
    auto component = [value](int shift) { return ((value >> shift) & 0xFF) / 255.0; };
    return colorWithRGBA(component(24), component(16), component(8), component(0));
}

Color::Components Color::resolved() const
{
    // The appearance is looked up only for named colours.
    bool dark = name_ != Name::Fixed && currentAppearanceIsDark();
    switch (name_) {
    case Name::Fixed:
        return components_;
    case Name::Text:
        return dark ? Components { 1, 1, 1, 1 } : Components { 0, 0, 0, 1 };
    case Name::SecondaryLabel:
        return dark ? Components { 1, 1, 1, 0.55 } : Components { 0, 0, 0, 0.5 };
    }
    return components_;
}

std::string Color::hexString() const
{
    Components c = resolved();
    // Components are stored unlimited and clamped only here. An alpha of 0.5 gives 127.5, rounded
    // to 128, so the light secondary label reads "#00000080".
    auto byte
        = [](double component) { return static_cast<unsigned>(std::lround(std::clamp(component, 0.0, 1.0) * 255)); };
    unsigned value = (byte(c.red) << 24) | (byte(c.green) << 16) | (byte(c.blue) << 8) | byte(c.alpha);
    return QStringLiteral("#%1").arg(value, 8, 16, QChar('0')).toUpper().toStdString();
}

} // namespace platform

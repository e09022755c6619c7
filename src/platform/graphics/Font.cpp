#include "Font.h"

#include <QFontInfo>
#include <QGuiApplication>

#include <algorithm>

namespace platform {

namespace {
    // The standard system font's size in pixels, which every size the menu draws with is given against.
    constexpr double referencePixelSize = 13;

    // The desktop's font as the platform theme gives it to the application (GNOME's or KDE's settings): the
    // family it resolves to ("Sans Serif" becomes "DejaVu Sans"), so that what a view reports is the face
    // that is drawn, and how much larger than the reference it is. A smaller desktop font keeps the
    // reference sizes, below which the calendar's 9-point digits would not stay legible.
    struct DesktopFont {
        std::string family;
        double ratio;
    };

    DesktopFont desktopFont()
    {
        if (!QGuiApplication::instance())
            return { "Sans Serif", 1 };
        QFontInfo info(QGuiApplication::font());
        return { info.family().toStdString(), std::max(1.0, info.pixelSize() / referencePixelSize) };
    }
}

Font::Font(std::string family, double size, FontWeight weight, bool italic)
    : family_(std::move(family))
    , size_(size)
    , weight_(weight)
    , italic_(italic)
{
}

Font Font::systemFontOfSize(double size) { return systemFontOfSize(size, FontWeight::Regular); }
Font Font::systemFontOfSize(double size, FontWeight weight)
{
    DesktopFont desktop = desktopFont();
    return Font(desktop.family, size * desktop.ratio, weight, false);
}
Font Font::boldSystemFontOfSize(double size) { return systemFontOfSize(size, FontWeight::Bold); }
Font Font::menuBarFontOfSize(double size) { return systemFontOfSize(size); }
double Font::systemFontSize() { return 13; }
double Font::smallSystemFontSize() { return 11; }

double Font::desktopScale() { return desktopFont().ratio; }

Font Font::withItalic(bool italic) const { return Font(family_, size_, weight_, italic); }
Font Font::withWeight(FontWeight weight) const { return Font(family_, size_, weight, italic_); }

} // namespace platform

#include "Font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>

namespace platform {

namespace {
    // The family that the desktop's general font resolves to ("Sans Serif" becomes "DejaVu Sans"), so
    // that what a view reports is the face that is drawn.
    std::string systemFamily()
    {
        if (!QGuiApplication::instance())
            return "Sans Serif";
        return QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family().toStdString();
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
Font Font::systemFontOfSize(double size, FontWeight weight) { return Font(systemFamily(), size, weight, false); }
Font Font::boldSystemFontOfSize(double size) { return systemFontOfSize(size, FontWeight::Bold); }
Font Font::menuBarFontOfSize(double size) { return systemFontOfSize(size); }
double Font::systemFontSize() { return 13; }
double Font::smallSystemFontSize() { return 11; }

Font Font::withItalic(bool italic) const { return Font(family_, size_, weight_, italic); }

} // namespace platform

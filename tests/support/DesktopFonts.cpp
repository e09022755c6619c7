/*
 * Changes the application-wide font and restores it through an object's lifetime, after loading
 * font files into Qt's database where needed. The static use() saves nothing itself, so a
 * DesktopFonts object must already be alive for the former font to come back.
 */
#include "DesktopFonts.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>

#include <iostream>

namespace testing_support {

namespace {
    const char* const testFonts = "/usr/local/share/velmora/test-fonts";

    void addTestFonts()
    {
        // Stops repeated loading: once the family is known, whether installed or added by an
        // earlier call, the folder is not read again.
        if (QFontDatabase::hasFamily(QStringLiteral("Noto Sans")))
            return;
        const QDir folder(testFonts);
        for (const QString& name : folder.entryList({ QStringLiteral("*.ttf") }, QDir::Files))
            QFontDatabase::addApplicationFont(folder.filePath(name));
    }
}

DesktopFonts::DesktopFonts()
    : saved_(QApplication::font())
{
    addTestFonts();
}

DesktopFonts::~DesktopFonts() { QApplication::setFont(saved_); }

std::vector<std::string> DesktopFonts::families()
{
    addTestFonts();
    std::vector<std::string> found;
    for (const char* family : { "Noto Sans", "Cantarell", "DejaVu Sans", "Liberation Sans" }) {
        if (QFontDatabase::hasFamily(QString::fromUtf8(family)))
            found.emplace_back(family);
        else
            std::cerr << "DesktopFonts: " << family << " is not installed (scripts/install-deps); left out\n";
    }
    return found;
}

void DesktopFonts::use(const std::string& family, double pointSize)
{
    QFont font(QString::fromStdString(family));
    font.setPointSizeF(pointSize);
    QApplication::setFont(font);
}

} // namespace testing_support

#pragma once

#include <QFont>

#include <string>
#include <vector>

namespace testing_support {

// The desktop's font for a test: the application font as GNOME's or KDE's settings would give it, put back
// as it was when the object goes. The families that people's desktops use are made known first, Noto Sans
// from the folder that scripts/install-deps fills.
class DesktopFonts {
public:
    DesktopFonts();
    ~DesktopFonts();
    DesktopFonts(const DesktopFonts&) = delete;
    DesktopFonts& operator=(const DesktopFonts&) = delete;

    // Plasma's, GNOME's, Qt's usual and Windows-metric families, those that are installed.
    static std::vector<std::string> families();
    static void use(const std::string& family, double pointSize);

private:
    QFont saved_;
};

} // namespace testing_support

#pragma once

#include <string>

namespace platform {

enum class FontWeight { Light, Regular, Bold };

// A font as a value. One point is one device-independent pixel: a size in points is drawn as that many
// pixels at scale 1, so the geometry given in points holds as written. The system fonts follow the desktop's:
// a size asked for is the size at the standard 13-point desktop font, grown in proportion to a larger one.
class Font {
public:
    static Font systemFontOfSize(double size);
    static Font systemFontOfSize(double size, FontWeight weight);
    static Font boldSystemFontOfSize(double size);
    static Font menuBarFontOfSize(double size);
    // The standard sizes, in points, at the reference desktop font.
    static double systemFontSize();
    static double smallSystemFontSize();
    // How much the system fonts are grown for the desktop's font: 1 up to the reference size.
    static double desktopScale();

    const std::string& familyName() const { return family_; }
    double pointSize() const { return size_; }
    FontWeight weight() const { return weight_; }
    bool isBold() const { return weight_ == FontWeight::Bold; }
    bool isItalic() const { return italic_; }
    Font withItalic(bool italic) const;
    Font withWeight(FontWeight weight) const;
    bool operator==(const Font&) const = default;

private:
    Font(std::string family, double size, FontWeight weight, bool italic);
    std::string family_;
    double size_ = 0;
    FontWeight weight_ = FontWeight::Regular;
    bool italic_ = false;
};

} // namespace platform

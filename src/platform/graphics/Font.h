#pragma once

#include <string>

namespace platform {

enum class FontWeight { Light, Regular, Bold };

// A font as a value. One point is one device-independent pixel: a size in points is drawn as that many
// pixels at scale 1, so the geometry given in points holds as written.
class Font {
public:
    static Font systemFontOfSize(double size);
    static Font systemFontOfSize(double size, FontWeight weight);
    static Font boldSystemFontOfSize(double size);
    static Font menuBarFontOfSize(double size);
    // The desktop's standard sizes, in points.
    static double systemFontSize();
    static double smallSystemFontSize();

    const std::string& familyName() const { return family_; }
    double pointSize() const { return size_; }
    FontWeight weight() const { return weight_; }
    bool isBold() const { return weight_ == FontWeight::Bold; }
    bool isItalic() const { return italic_; }
    Font withItalic(bool italic) const;
    bool operator==(const Font&) const = default;

private:
    Font(std::string family, double size, FontWeight weight, bool italic);
    std::string family_;
    double size_ = 0;
    FontWeight weight_ = FontWeight::Regular;
    bool italic_ = false;
};

} // namespace platform

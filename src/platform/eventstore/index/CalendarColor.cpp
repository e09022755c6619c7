/*
 * Reads a color from text, or derives a repeatable one from a path. Text is trimmed first; a
 * leading # sends it to the hex reader, anything else must be a color name Qt knows, and the rest
 * gives nullopt. The path's color depends on its bytes and the palette alone.
 */
#include "CalendarColor.h"

#include <QColor>
#include <QString>

#include <array>
#include <cstdint>

namespace platform {

namespace {

    constexpr std::array<std::uint32_t, 8> palette { 0xE6194B, 0x3CB44B, 0x4363D8, 0xF58231, 0x911EB4, 0x1AA7C4,
        0xD930C5, 0xB39B00 };

    int hexDigit(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    std::optional<Color> parseHex(const std::string& digits)
    {
        const bool shortForm = digits.size() == 3 || digits.size() == 4;
        if (!shortForm && digits.size() != 6 && digits.size() != 8)
            return std::nullopt;
        // Alpha starts at 255, so that the forms without it (3 or 6 digits) come out opaque.
        std::array<int, 4> channels { 0, 0, 0, 255 };
        const std::size_t width = shortForm ? 1 : 2;
        // The length check above keeps i below 4, the size of channels.
        for (std::size_t i = 0; i * width < digits.size(); ++i) {
            int value = 0;
            for (std::size_t j = 0; j < width; ++j) {
                const int digit = hexDigit(digits[i * width + j]);
                if (digit < 0)
                    return std::nullopt;
                value = value * 16 + digit;
            }
            // A short digit counts as itself doubled: 8 gives 8 * 17 = 136, the same as 88.
            channels[i] = shortForm ? value * 17 : value;
        }
        return Color::colorWithRGBA(channels[0] / 255.0, channels[1] / 255.0, channels[2] / 255.0, channels[3] / 255.0);
    }

} // namespace

std::optional<Color> CalendarColor::parse(const std::string& text)
{
    const QString trimmed = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).trimmed();
    if (trimmed.startsWith(u'#'))
        return parseHex(trimmed.mid(1).toStdString());
    // Names only: QColor would read "#AARRGGBB" the other way round from calendar files.
    if (trimmed.isEmpty() || !QColor::isValidColorName(trimmed))
        return std::nullopt;
    const QColor color = QColor::fromString(trimmed);
    return Color::colorWithRGBA(color.redF(), color.greenF(), color.blueF(), color.alphaF());
}

Color CalendarColor::forPath(const std::string& path)
{
    // FNV-1a: unlike std::hash, the same in every build and run.
    std::uint64_t hash = 14695981039346656037ull;
    // Unsigned, as a signed char from 0x80 on would spread its sign over the hash's upper bits.
    for (unsigned char c : path) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // Reordering or resizing the palette changes the colors that paths already have.
    const std::uint32_t rgb = palette[hash % palette.size()];
    return Color::colorWithRGBA(((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, 1.0);
}

} // namespace platform

#pragma once

#include "Color.h"
#include "Font.h"
#include <platform/core/Geometry.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class TextAlignment { Left = 0, Right = 1, Center = 2 };

enum class AttributeKey { Font, ForegroundColor, ParagraphAlignment };

struct TextAttributes {
    std::optional<Font> font;
    std::optional<Color> foregroundColor;
    std::optional<TextAlignment> alignment;
    bool operator==(const TextAttributes&) const = default;
};

// Text with attribute runs. Ranges count UTF-16 code units. Always plain text: nothing in it is markup.
class AttributedString {
public:
    struct Run {
        Range range;
        std::string text;
        TextAttributes attributes;
    };

    AttributedString() = default;
    explicit AttributedString(std::string text, const TextAttributes& attributes = {});

    const std::string& string() const { return text_; }
    std::size_t length() const;
    // The first occurrence of text; location Range::notFound when absent.
    Range rangeOfString(const std::string& text) const;

    void addAttributes(const TextAttributes& attributes, Range range);
    void addAttribute(const Font& font, Range range);
    void addAttribute(const Color& color, Range range);
    void removeAttribute(AttributeKey key, Range range);
    // Maximal runs of equal attributes, in order, covering the whole text.
    std::vector<Run> runs() const;
    TextAttributes attributesAtIndex(std::size_t index) const;

    // Measured size of the laid-out text, in points (unrounded).
    Size size() const;
    // Draws into the image that has focus (Image::lockFocus), laid out from the rectangle's top edge.
    void drawInRect(Rect rect) const;

    bool operator==(const AttributedString&) const = default;

private:
    struct Span {
        std::size_t length;
        TextAttributes attributes;
        bool operator==(const Span&) const = default;
    };
    void apply(Range range, const std::function<void(TextAttributes&)>& change);
    std::string text_;
    std::vector<Span> spans_;
};

} // namespace platform

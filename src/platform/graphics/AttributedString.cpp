/*
 * Keeps a text together with a list of attribute spans whose lengths, counted in UTF-16 units, add
 * up to the whole text. Changes to attributes pass through apply, which cuts the spans at the ends
 * of the range and joins equal neighbours again, so the list stays in order and as short as it can
 * be. Readers walk the spans and add up lengths to know where each one starts. Measuring goes
 * through TextLine with a small cache in front, and drawing only records an operation in the image
 * that has focus.
 */
#include "AttributedString.h"

#include <platform/graphics/qt/ImageImpl.h>
#include <platform/graphics/qt/QtConversions.h>
#include <platform/graphics/qt/TextLine.h>

#include <QString>

#include <algorithm>
#include <unordered_map>

namespace platform {

namespace {
    // For text that carries no font or colour of its own.
    Font defaultFont() { return Font::systemFontOfSize(12); }

    // Longer texts are measured each time. A full cache is emptied as a whole, which bounds it
    // without tracking what was used last.
    constexpr std::size_t measuredTextLimit = 16;
    constexpr std::size_t measuredSizeLimit = 256;
    std::unordered_map<std::string, Size> measuredSizes;
    Color defaultColor() { return Color::blackColor(); }
}

AttributedString::AttributedString(std::string text, const TextAttributes& attributes)
    : text_(std::move(text))
{
    // The bytes of text_ would give the wrong length: "é" is two bytes but one unit. An empty text
    // gets no span, so attributes given with it are not kept.
    auto units = static_cast<std::size_t>(toQString(text_).size());
    if (units)
        spans_.push_back({ units, attributes });
}

std::size_t AttributedString::length() const
{
    std::size_t total = 0;
    for (const Span& span : spans_)
        total += span.length;
    return total;
}

Range AttributedString::rangeOfString(const std::string& text) const
{
    // Searched in UTF-16 so that the result fits the attribute methods: "b" in "éb" is found at 1,
    // though it is byte 2. An empty needle counts as absent.
    QString needle = toQString(text);
    qsizetype found = needle.isEmpty() ? -1 : toQString(text_).indexOf(needle);
    if (found < 0)
        return { Range::notFound, 0 };
    return { static_cast<std::size_t>(found), static_cast<std::size_t>(needle.size()) };
}

// Runs change on a copy of every span's attributes, even of spans outside the range, where the
// result is appended with length zero and so dropped. The callback must therefore do nothing but
// alter its argument.
void AttributedString::apply(Range range, const std::function<void(TextAttributes&)>& change)
{
    std::size_t total = length();
    if (range.location >= total)
        return;
    std::size_t start = range.location;
    // The length is limited before it is added, so a huge one means "to the end" and cannot
    // overflow.
    std::size_t end = start + std::min(range.length, total - start);
    std::vector<Span> result;
    // Dropping empty pieces and merging equal neighbours here is what keeps runs maximal.
    auto append = [&result](std::size_t length, const TextAttributes& attributes) {
        if (!length)
            return;
        if (!result.empty() && result.back().attributes == attributes)
            result.back().length += length;
        else
            result.push_back({ length, attributes });
    };
    std::size_t position = 0;
    for (const Span& span : spans_) {
        std::size_t spanEnd = position + span.length;
        // Clamping both ends into the span cuts it in up to three pieces: a span of 10 with the
        // range 3 to 7 gives 3, 4 and 3. A span before the range clamps both ends to spanEnd and
        // stays whole.
        std::size_t changedStart = std::clamp(start, position, spanEnd);
        std::size_t changedEnd = std::clamp(end, position, spanEnd);
        TextAttributes changed = span.attributes;
        change(changed);
        append(changedStart - position, span.attributes);
        append(changedEnd - changedStart, changed);
        append(spanEnd - changedEnd, span.attributes);
        position = spanEnd;
    }
    spans_ = std::move(result);
}

void AttributedString::addAttributes(const TextAttributes& attributes, Range range)
{
    // An attribute that is not set leaves the target's own in place; clearing one takes
    // removeAttribute.
    apply(range, [&attributes](TextAttributes& target) {
        if (attributes.font)
            target.font = attributes.font;
        if (attributes.foregroundColor)
            target.foregroundColor = attributes.foregroundColor;
        if (attributes.alignment)
            target.alignment = attributes.alignment;
    });
}

void AttributedString::addAttribute(const Font& font, Range range)
{
    apply(range, [&font](TextAttributes& target) { target.font = font; });
}

void AttributedString::addAttribute(const Color& color, Range range)
{
    apply(range, [&color](TextAttributes& target) { target.foregroundColor = color; });
}

void AttributedString::removeAttribute(AttributeKey key, Range range)
{
    apply(range, [key](TextAttributes& target) {
        switch (key) {
        case AttributeKey::Font:
            target.font.reset();
            break;
        case AttributeKey::ForegroundColor:
            target.foregroundColor.reset();
            break;
        case AttributeKey::ParagraphAlignment:
            target.alignment.reset();
            break;
        }
    });
}

std::vector<AttributedString::Run> AttributedString::runs() const
{
    QString text = toQString(text_);
    std::vector<Run> result;
    std::size_t position = 0;
    for (const Span& span : spans_) {
        QString piece = text.mid(static_cast<qsizetype>(position), static_cast<qsizetype>(span.length));
        result.push_back({ { position, span.length }, piece.toStdString(), span.attributes });
        position += span.length;
    }
    return result;
}

// An index at or past the end gives empty attributes.
TextAttributes AttributedString::attributesAtIndex(std::size_t index) const
{
    std::size_t position = 0;
    for (const Span& span : spans_) {
        if (index < position + span.length)
            return span.attributes;
        position += span.length;
    }
    return {};
}

Size AttributedString::size() const
{
    // Views measure the same few short texts again and again ("Aa" in each font, for its line height): the
    // size of each is kept, by text and fonts.
    std::string key;
    if (text_.size() <= measuredTextLimit) {
        key = text_;
        for (const Span& span : spans_) {
            const Font font = span.attributes.font.value_or(defaultFont());
            // The separators and lengths keep different span layouts of the same text apart.
            // Colour and alignment are not part of the key.
            key.append(1, '\0').append(std::to_string(span.length)).append(1, '\0').append(font.familyName());
            key.append(1, '\0')
                .append(std::to_string(font.pointSize()))
                .append(1, '0' + static_cast<int>(font.weight()));
            key.append(1, font.isItalic() ? 'i' : 'r');
        }
        if (auto found = measuredSizes.find(key); found != measuredSizes.end())
            return found->second;
    }
    QSizeF measured = TextLine(*this, defaultFont(), defaultColor()).size();
    const Size size { measured.width(), measured.height() };
    // The key is empty for a text over the limit and for an empty text; neither is stored.
    if (!key.empty()) {
        if (measuredSizes.size() >= measuredSizeLimit)
            measuredSizes.clear();
        measuredSizes.emplace(std::move(key), size);
    }
    return size;
}

void AttributedString::drawInRect(Rect rect) const
{
    if (Image::Impl* image = Image::Impl::focused())
        image->record(DrawTextOp { *this, rect });
}

} // namespace platform

#pragma once

#include <platform/graphics/AttributedString.h>

#include <QList>
#include <QRectF>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <optional>

class QPainter;

namespace platform {

// One line of attributed text laid out by Qt's text engine: measured as Qt lays out a line and
// drawn from the top of a rectangle. Line breaks in the text show as spaces. A line keeps what it laid out
// (shaped) for its size and the last width it was drawn at, so that drawing it again lays out nothing.
class TextLine {
public:
    // Runs without a font or a colour take these.
    TextLine(const AttributedString& text, const Font& defaultFont, const Color& defaultColor);

    // The advance of the text and the height of its line (the ascent and descent of the largest font).
    QSizeF size() const;
    // The alignment carried by the text itself, if any.
    std::optional<TextAlignment> paragraphAlignment() const { return paragraphAlignment_; }

    enum class Placement { Top, CenteredVertically };
    // Draws clipped to rect; with truncateTail a text wider than rect ends in "…".
    void draw(QPainter& painter, const QRectF& rect, TextAlignment alignment, bool truncateTail,
        Placement placement = Placement::Top) const;

    // The line of the text a widget painted last, kept for its next paint.
    class Cache;

private:
    void layOut(QTextLayout& layout, const QString& text, const QList<QTextLayout::FormatRange>& formats) const;
    QString truncatedText(int length) const;
    QList<QTextLayout::FormatRange> truncatedFormats(int length) const;
    // The whole text laid out.
    const QTextLayout& wholeLayout() const;
    // What shows in a width: the whole text, or with truncateTail as much as fits before "…".
    const QTextLayout& layoutFor(qreal width, bool truncateTail) const;

    QString text_;
    QList<QTextLayout::FormatRange> formats_;
    QFont defaultFont_;
    std::optional<TextAlignment> paragraphAlignment_;
    // Laid out at first use; shared by copies, which show the same.
    mutable std::shared_ptr<QTextLayout> whole_;
    struct Fitted {
        qreal width;
        bool truncateTail;
        std::shared_ptr<QTextLayout> layout;
    };
    mutable std::optional<Fitted> fitted_;
};

// Keeps a line while a widget paints the same text, fonts and colours in the same appearance (named colours
// resolve for it): painting it again lays out and shapes nothing.
class TextLine::Cache {
public:
    const TextLine& lineFor(const AttributedString& text, const Font& defaultFont, const Color& defaultColor);

private:
    struct Key {
        AttributedString text;
        Font font;
        Color color;
        bool dark;
        bool operator==(const Key&) const = default;
    };
    std::optional<Key> key_;
    std::optional<TextLine> line_;
};

} // namespace platform

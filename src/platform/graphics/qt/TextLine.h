#pragma once

#include <platform/graphics/AttributedString.h>

#include <QList>
#include <QRectF>
#include <QString>
#include <QTextLayout>

class QPainter;

namespace platform {

// One line of attributed text laid out by Qt's text engine: measured as Qt lays out a line and
// drawn from the top of a rectangle. Line breaks in the text show as spaces.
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

private:
    void layOut(QTextLayout& layout, const QString& text, const QList<QTextLayout::FormatRange>& formats) const;
    QString truncatedText(int length) const;
    QList<QTextLayout::FormatRange> truncatedFormats(int length) const;

    QString text_;
    QList<QTextLayout::FormatRange> formats_;
    QFont defaultFont_;
    std::optional<TextAlignment> paragraphAlignment_;
};

} // namespace platform

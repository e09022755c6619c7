/*
 * Lays out attributed text as a single line, then measures or draws it, cut with an ellipsis where
 * asked. The constructor turns the attribute runs into Qt formats; the full layout is made at
 * first need and kept, and the last shortened one is kept beside it for its width. Drawing picks
 * one of the two, places it in the rectangle and clips it there. The cache at the end holds one
 * such line and rebuilds it when the text, font, colour or appearance differs.
 */
#include "TextLine.h"

#include "QtConversions.h"
#include <platform/defaults/qt/Appearance.h>

#include <QGuiApplication>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextOption>
#include <QTransform>

#include <cmath>

namespace platform {

namespace {
    const QChar ellipsis(0x2026);

    // Each break is replaced by exactly one space, so the length stays the same and the run
    // ranges, counted in UTF-16 units, still fit the text.
    QString asOneLine(QString text)
    {
        for (QChar& c : text) {
            if (c == '\n' || c == '\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
                c = ' ';
        }
        return text;
    }
}

TextLine::TextLine(const AttributedString& text, const Font& defaultFont, const Color& defaultColor)
    : text_(asOneLine(toQString(text.string())))
    , defaultFont_(toQFont(defaultFont))
{
    for (const AttributedString::Run& run : text.runs()) {
        QTextCharFormat format;
        format.setFont(toQFont(run.attributes.font.value_or(defaultFont)), QTextCharFormat::FontPropertiesAll);
        format.setForeground(toQColor(run.attributes.foregroundColor.value_or(defaultColor)));
        formats_.append({ static_cast<int>(run.range.location), static_cast<int>(run.range.length), format });
        // The first run that has an alignment decides for the whole line.
        if (!paragraphAlignment_ && run.attributes.alignment)
            paragraphAlignment_ = run.attributes.alignment;
    }
}

void TextLine::layOut(QTextLayout& layout, const QString& text, const QList<QTextLayout::FormatRange>& formats) const
{
    layout.setText(text);
    layout.setFont(defaultFont_);
    // The glyphs stay with the layout, which draws again without shaping anew.
    layout.setCacheEnabled(true);
    layout.setFormats(formats);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(1e6);
    layout.endLayout();
}

const QTextLayout& TextLine::wholeLayout() const
{
    if (!whole_) {
        whole_ = std::make_shared<QTextLayout>();
        layOut(*whole_, text_, formats_);
    }
    return *whole_;
}

QSizeF TextLine::size() const
{
    // Empty text measures zero in height too, not the height of an empty line.
    if (text_.isEmpty())
        return { 0, 0 };
    QTextLine line = wholeLayout().lineAt(0);
    return { line.naturalTextWidth(), line.height() };
}

QString TextLine::truncatedText(int length) const { return text_.left(length) + ellipsis; }

QList<QTextLayout::FormatRange> TextLine::truncatedFormats(int length) const
{
    QList<QTextLayout::FormatRange> formats;
    for (QTextLayout::FormatRange range : formats_) {
        if (range.start >= length)
            break;
        // Cut to length 5, runs 0–3 and 3–8 become 0–3 and 3–5; the last then grows by one to
        // cover the ellipsis at index 5. The early break relies on the runs being in order.
        range.length = std::min(range.length, length - range.start);
        formats.append(range);
    }
    // The ellipsis continues the run that it cuts.
    if (!formats.isEmpty())
        formats.last().length += 1;
    else if (!formats_.isEmpty())
        formats.append({ 0, 1, formats_.first().format });
    return formats;
}

const QTextLayout& TextLine::layoutFor(qreal width, bool truncateTail) const
{
    const QTextLayout& whole = wholeLayout();
    if (!truncateTail || whole.lineAt(0).naturalTextWidth() <= width)
        return whole;
    if (fitted_ && fitted_->width == width && fitted_->truncateTail == truncateTail)
        return *fitted_->layout;
    auto layout = std::make_shared<QTextLayout>();
    // Cut at the last whole character that leaves room for the ellipsis.
    int cut = whole.lineAt(0).xToCursor(width, QTextLine::CursorBetweenCharacters);
    // The cut may fall inside a character made of several code units, such as a letter with a
    // combining accent, so it moves back to the character's start.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text_);
    graphemes.setPosition(cut);
    if (!graphemes.isAtBoundary())
        cut = std::max(0, static_cast<int>(graphemes.toPreviousBoundary()));
    // The first cut leaves no room for the ellipsis, so whole characters are dropped until the
    // line fits. At 0 the loop ends with the ellipsis alone, even if that is too wide.
    while (true) {
        layOut(*layout, truncatedText(cut), truncatedFormats(cut));
        if (cut <= 0 || layout->lineAt(0).naturalTextWidth() <= width)
            break;
        graphemes.setPosition(cut);
        cut = std::max(0, static_cast<int>(graphemes.toPreviousBoundary()));
    }
    fitted_ = Fitted { width, truncateTail, layout };
    return *layout;
}

void TextLine::draw(
    QPainter& painter, const QRectF& rect, TextAlignment alignment, bool truncateTail, Placement placement) const
{
    if (text_.isEmpty())
        return;
    const QTextLayout& layout = layoutFor(rect.width(), truncateTail);
    QTextLine line = layout.lineAt(0);
    // Right to left, a text that keeps to the left keeps to the right instead, and the other way round: the
    // alignments say where a text begins and ends, as Qt's own widgets read them.
    if (QGuiApplication::isRightToLeft() && alignment != TextAlignment::Center)
        alignment = alignment == TextAlignment::Left ? TextAlignment::Right : TextAlignment::Left;
    qreal x = rect.left();
    if (alignment == TextAlignment::Right)
        x = rect.right() - line.naturalTextWidth();
    else if (alignment == TextAlignment::Center)
        x = rect.left() + (rect.width() - line.naturalTextWidth()) / 2;
    qreal y = rect.top();
    if (placement == Placement::CenteredVertically)
        y += (rect.height() - line.height()) / 2;
    // Whole device pixels keep stems sharp, at any scale the painter draws at.
    QPointF origin(x, y);
    QTransform toDevice = painter.deviceTransform();
    // Rounding is done in device pixels and mapped back: at scale 2, a y of 10.3 becomes 20.6,
    // then 21, then 10.5. A rotated or sheared painter keeps the origin as it is.
    if (toDevice.type() <= QTransform::TxScale) {
        QPointF pixel = toDevice.map(origin);
        origin = toDevice.inverted().map(QPointF(std::round(pixel.x()), std::round(pixel.y())));
    }
    painter.save();
    // The clip only narrows the painter's own, and cuts off text that is wider than the rectangle
    // but was not shortened.
    painter.setClipRect(rect, Qt::IntersectClip);
    layout.draw(&painter, origin);
    painter.restore();
}

const TextLine& TextLine::Cache::lineFor(
    const AttributedString& text, const Font& defaultFont, const Color& defaultColor)
{
    // The appearance belongs to the key because the line holds colours already resolved: a named
    // colour compares equal in light and dark, yet must be drawn differently. The returned
    // reference holds until a call with another key replaces the line.
    Key key { text, defaultFont, defaultColor, currentAppearanceIsDark() };
    if (!line_ || key != key_) {
        line_.emplace(text, defaultFont, defaultColor);
        key_ = std::move(key);
    }
    return *line_;
}

} // namespace platform

/*
 * Shows one line of text in a Qt widget: a QLabel painted from the field's state, or a QLineEdit
 * once the field is made editable. The state holds text, font, colours and flags; setters change
 * it first and then push it to the current widget, so the widget can be swapped and filled again.
 * The mark and highlight may need a widget taller than the frame. Typing in a line edit flows back
 * into the state and on to the delegate, and finishing an edit sends the action.
 */
#include "TextField.h"

#include "TextFieldDelegate.h"
#include <platform/graphics/qt/QtConversions.h>
#include <platform/graphics/qt/TextLine.h>
#include <platform/ui/qt/TextFieldState.h>
#include <platform/ui/qt/ViewImpl.h>

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
    // The mark: a dot this far below the text's baseline, and the highlight's margins around text and mark.
    constexpr double markDrop = 3;
    constexpr double markRadius = 1.25;
    constexpr double highlightMargin = 1.5;
    constexpr double highlightRadius = 3;

    double baselineOf(const Font& font) { return QFontMetricsF(toQFont(font)).ascent(); }

    // The highlight's lower edge, measured from the top of the text: with an ascent of 12 it is 12
    // + 3 + 1.25 + 1.5 = 17.75. paintDecoration ends its rectangle at the same sum, so change the
    // two together.
    double decorationBottom(const Font& font) { return baselineOf(font) + markDrop + markRadius + highlightMargin; }

    QLabel* makeLabel()
    {
        auto label = new QLabel;
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        return label;
    }
}

// The click condition holds for a label only: a line edit sends its action through editingFinished
// and must not answer clicks as well.
TextField::State::State(TextField& field)
    : field(field)
    , font(Font::systemFontOfSize(Font::systemFontSize()))
    , painter([this](QLabel& label) { paintLabel(label); })
    , clicks([this] { return this->field.action().has_value() && label(); }, [this] { this->field.sendAction(); })
{
}

QWidget* TextField::State::widget() const { return field.impl().widget; }
QLabel* TextField::State::label() const { return qobject_cast<QLabel*>(widget()); }
QLineEdit* TextField::State::lineEdit() const { return qobject_cast<QLineEdit*>(widget()); }

// Styled text wins over plain text. The field's font and colour fill in only the runs that bring
// none of their own.
AttributedString TextField::State::displayedText() const
{
    AttributedString text = styledText ? *styledText : AttributedString(plainText);
    for (const AttributedString::Run& run : text.runs()) {
        if (!run.attributes.font)
            text.addAttribute(font, run.range);
        if (!run.attributes.foregroundColor)
            text.addAttribute(textColor, run.range);
    }
    return text;
}

void TextField::State::paintLabel(QLabel& label) const
{
    QPainter painter(&label);
    // The widget may be taller than the frame by the overhang; taking that off keeps background,
    // border and text inside the frame and leaves the strip below to the decoration.
    QRectF bounds = QRectF(label.rect()).adjusted(0, 0, 0, -field.impl().bottomOverhang);
    if (drawsBackground)
        painter.fillRect(bounds, toQColor(backgroundColor));
    if (bordered) {
        painter.setPen(label.palette().color(QPalette::Mid));
        painter.drawRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    const TextLine& line = paintedLine.lineFor(displayedText(), font, textColor);
    const QRectF textRect = bounds.adjusted(textInset, 0, -textInset, 0);
    if (mark != TextMark::None || highlightColor)
        paintDecoration(painter, textRect, line);
    // An alignment set in the paragraph itself beats the field's. Only TruncatingTail asks the
    // line to truncate; the other modes pass false.
    line.draw(painter, textRect, line.paragraphAlignment().value_or(alignment),
        lineBreakMode == LineBreakMode::TruncatingTail);
}

// The highlight behind the text and its mark, then the mark, centred under the text as it is aligned.
void TextField::State::paintDecoration(QPainter& painter, const QRectF& textRect, const TextLine& line) const
{
    // Text wider than its space counts as filling it. Text 40 wide, aligned right in a space of
    // 100, gives a left of 60 and a mark centred at 80, both from the space's left edge.
    const double width = std::min(line.size().width(), textRect.width());
    double left = textRect.left();
    switch (line.paragraphAlignment().value_or(alignment)) {
    case TextAlignment::Right:
        left = textRect.right() - width;
        break;
    case TextAlignment::Center:
        left = textRect.center().x() - width / 2;
        break;
    default:
        break;
    }
    const QPointF markCentre(left + width / 2, textRect.top() + baselineOf(font) + markDrop);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (highlightColor) {
        // Half the highlight's width. Text 20 wide gives 10 + 1.5 + 1 = 12.5, a highlight of 25;
        // at width 0 the mark's radius stands in, and 3.75 still surrounds the dot.
        const double extent = std::max(width / 2, markRadius) + highlightMargin + 1;
        QRectF behind(markCentre.x() - extent, textRect.top(), 2 * extent,
            markCentre.y() + markRadius + highlightMargin - textRect.top());
        painter.setBrush(toQColor(*highlightColor));
        painter.drawRoundedRect(behind, highlightRadius, highlightRadius);
    }
    if (mark == TextMark::Dot) {
        painter.setBrush(toQColor(textColor));
        painter.drawEllipse(markCentre, markRadius, markRadius);
    }
    painter.restore();
}

void TextField::State::applyDecoration()
{
    double overhang = 0;
    // Rounded up and never below zero: a bottom of 17.75 gives 2 in a frame 16 high and 0 in a
    // frame 20 high.
    if (mark != TextMark::None || highlightColor)
        overhang = std::max(0.0, std::ceil(decorationBottom(font) - field.frame().size.height));
    // For a field in a superview, place() adds the overhang to the widget's height, so it has to
    // run again when the overhang changes.
    if (overhang != field.impl().bottomOverhang) {
        field.impl().bottomOverhang = overhang;
        field.impl().place();
    }
    if (QWidget* shown = widget())
        shown->update();
}

// Reads the widget's own settings into the state before takeWidget writes the state back over the
// widget; in the other order defaults would replace them. The adopted widget must already be the
// field's current one.
void TextField::State::adopt(QWidget* adopted)
{
    if (auto edit = qobject_cast<QLineEdit*>(adopted)) {
        plainText = edit->text().toStdString();
        editable = !edit->isReadOnly();
        bordered = edit->hasFrame();
        alignment = fromQtAlignment(edit->alignment());
    } else if (auto adoptedLabel = qobject_cast<QLabel*>(adopted)) {
        plainText = adoptedLabel->text().toStdString();
        // The layout sizes the label by its hint; the hint must hold the inset the text is painted with.
        adoptedLabel->setContentsMargins(static_cast<int>(textInset), 0, static_cast<int>(textInset), 0);
        alignment = fromQtAlignment(adoptedLabel->alignment());
    }
    font = fontFromQFont(adopted->font());
    if (!adopted->toolTip().isEmpty())
        toolTip = adopted->toolTip().toStdString();
    takeWidget();
}

// Call this once for each widget the field gets: a second call on the same line edit would connect
// its signals twice and report each edit twice.
void TextField::State::takeWidget()
{
    if (QLabel* shown = label()) {
        shown->setTextFormat(Qt::PlainText);
        shown->installEventFilter(&painter);
        shown->installEventFilter(&clicks);
    } else if (QLineEdit* edit = lineEdit()) {
        // textEdited comes from the user's edits, not from setText, so setStringValue does not
        // notify the delegate. The styling is dropped with the first edit.
        QObject::connect(edit, &QLineEdit::textEdited, &signalContext, [this](const QString& text) {
            plainText = text.toStdString();
            styledText.reset();
            if (auto observer = delegate.lock())
                observer->controlTextDidChange(field);
        });
        // Return, and leaving the field after a change.
        QObject::connect(edit, &QLineEdit::editingFinished, &signalContext, [this] { field.sendAction(); });
    }
    widget()->setToolTip(plainToolTip(toolTip));
    applyText();
    applyLook();
}

void TextField::State::applyText()
{
    if (QLabel* shown = label()) {
        // Kept for size hints and accessibility; the painter draws what shows.
        shown->setText(toQString(styledText ? styledText->string() : plainText));
        shown->update();
    } else if (QLineEdit* edit = lineEdit()) {
        QString text = toQString(styledText ? styledText->string() : plainText);
        // setText moves the cursor to the end and clears the selection and undo history, so it is
        // skipped when the text is already there.
        if (edit->text() != text)
            edit->setText(text);
    }
}

void TextField::State::applyLook()
{
    QWidget* shown = widget();
    if (!shown)
        return;
    // The widget is compared as well as the font, because a replacement widget needs the font even
    // when the field's has not changed.
    if (appliedFont != font || appliedTo != shown) {
        QFont qfont = toQFont(font);
        if (shown->font() != qfont)
            shown->setFont(qfont);
        appliedFont = font;
        appliedTo = shown;
    }
    if (QLineEdit* edit = lineEdit()) {
        edit->setReadOnly(!editable);
        edit->setFrame(bordered);
        edit->setAlignment(toQtAlignment(alignment) | Qt::AlignVCenter);
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Text, toQColor(textColor));
        palette.setColor(QPalette::Base, drawsBackground ? toQColor(backgroundColor) : QColor(Qt::transparent));
        edit->setPalette(palette);
    }
    shown->update();
}

TextField::TextField(Rect frame)
    : Control(frame, std::make_unique<View::Impl>(makeLabel()))
    , state_(std::make_unique<State>(*this))
{
    state_->takeWidget();
}

TextField::~TextField() = default;

void TextField::setStringValue(const std::string& text)
{
    state_->plainText = text;
    // Without this the old styled text would still win in applyText and displayedText.
    state_->styledText.reset();
    state_->applyText();
}

std::string TextField::stringValue() const
{
    if (QLineEdit* edit = state_->lineEdit())
        return edit->text().toStdString();
    return state_->styledText ? state_->styledText->string() : state_->plainText;
}

void TextField::setAttributedStringValue(const AttributedString& text)
{
    state_->styledText = text;
    state_->applyText();
}

AttributedString TextField::attributedStringValue() const
{
    if (QLineEdit* edit = state_->lineEdit())
        return AttributedString(edit->text().toStdString(), { state_->font, state_->textColor, {} });
    return state_->displayedText();
}

void TextField::setTextColor(const Color& color)
{
    state_->textColor = color;
    state_->applyLook();
}

Color TextField::textColor() const { return state_->textColor; }

void TextField::setFont(const Font& font)
{
    state_->font = font;
    state_->applyLook();
    // The baseline moves with the font, and with it the space needed under the frame.
    state_->applyDecoration();
}

Font TextField::font() const { return state_->font; }

void TextField::setAlignment(TextAlignment alignment)
{
    state_->alignment = alignment;
    state_->applyLook();
}

TextAlignment TextField::alignment() const { return state_->alignment; }

void TextField::setLineBreakMode(LineBreakMode mode)
{
    state_->lineBreakMode = mode;
    state_->applyLook();
}

LineBreakMode TextField::lineBreakMode() const { return state_->lineBreakMode; }

void TextField::setToolTip(const std::optional<std::string>& toolTip)
{
    state_->toolTip = toolTip;
    if (QWidget* shown = state_->widget())
        shown->setToolTip(plainToolTip(toolTip));
}

std::optional<std::string> TextField::toolTip() const { return state_->toolTip; }

void TextField::setMark(TextMark mark)
{
    if (mark == state_->mark)
        return;
    state_->mark = mark;
    state_->applyDecoration();
}

TextMark TextField::mark() const { return state_->mark; }

void TextField::setHighlightColor(const std::optional<Color>& color)
{
    if (color == state_->highlightColor)
        return;
    state_->highlightColor = color;
    state_->applyDecoration();
}

std::optional<Color> TextField::highlightColor() const { return state_->highlightColor; }

void TextField::setEditable(bool editable)
{
    state_->editable = editable;
    // A label cannot be typed into, so a line edit takes its place, unless the widget was adopted.
    // Turning editing off later keeps the line edit and makes it read-only.
    if (editable && state_->label() && !impl().adopted) {
        // Taken before the swap, while the text still comes from the state: a styled text keeps
        // its characters but loses its styles.
        state_->plainText = stringValue();
        state_->styledText.reset();
        impl().replaceWidget(new QLineEdit);
        state_->takeWidget();
        return;
    }
    state_->applyLook();
}

bool TextField::isEditable() const { return state_->editable; }

void TextField::setBordered(bool bordered)
{
    state_->bordered = bordered;
    state_->applyLook();
}

bool TextField::isBordered() const { return state_->bordered; }

void TextField::setDrawsBackground(bool draws)
{
    state_->drawsBackground = draws;
    state_->applyLook();
}

bool TextField::drawsBackground() const { return state_->drawsBackground; }

void TextField::setBackgroundColor(const Color& color)
{
    state_->backgroundColor = color;
    state_->applyLook();
}

Color TextField::backgroundColor() const { return state_->backgroundColor; }

void TextField::setDelegate(const std::weak_ptr<TextFieldDelegate>& delegate) { state_->delegate = delegate; }

} // namespace platform

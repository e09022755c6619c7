#pragma once

#include "ClickFilter.h"
#include "LabelPainter.h"
#include <platform/graphics/qt/TextLine.h>
#include <platform/ui/TextField.h>

#include <QObject>

class QLabel;
class QPainter;
class QRectF;
class QLineEdit;
class QWidget;

namespace platform {

struct TextField::State {
    explicit State(TextField& field);

    TextField& field;
    // The receiver of the widget's signals, so that they stop reaching the field when it goes.
    QObject signalContext;
    std::string plainText;
    // Set by setAttributedStringValue until the next setStringValue.
    std::optional<AttributedString> styledText;
    Color textColor = Color::textColor();
    Font font;
    // The font the widget was last given, and the widget: each setter applies the look anew, and making a
    // Qt font costs more than the rest of it.
    std::optional<Font> appliedFont;
    const QWidget* appliedTo = nullptr;
    TextAlignment alignment = TextAlignment::Left;
    LineBreakMode lineBreakMode = LineBreakMode::Clipping;
    std::optional<std::string> toolTip;
    bool editable = false;
    bool bordered = false;
    bool drawsBackground = false;
    Color backgroundColor = Color::whiteColor();
    TextMark mark = TextMark::None;
    std::optional<Color> highlightColor;
    std::weak_ptr<TextFieldDelegate> delegate;
    LabelPainter painter;
    ClickFilter clicks;
    mutable TextLine::Cache paintedLine;

    QWidget* widget() const;
    QLabel* label() const;
    QLineEdit* lineEdit() const;

    // The text as shown: runs without a font or a colour take the field's.
    AttributedString displayedText() const;
    // Takes the field's properties from a widget of an interface file and connects to it.
    void adopt(QWidget* widget);
    // Connects to the widget the field shows, and gives it every property.
    void takeWidget();
    void applyText();
    void applyLook();
    // Room below the frame for the mark and the highlight.
    void applyDecoration();

private:
    void paintLabel(QLabel& label) const;
    void paintDecoration(QPainter& painter, const QRectF& textRect, const TextLine& line) const;
};

} // namespace platform

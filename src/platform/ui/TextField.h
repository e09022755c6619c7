#pragma once

#include "Control.h"
#include <platform/graphics/AttributedString.h>
#include <platform/graphics/Color.h>
#include <platform/graphics/Font.h>

#include <memory>
#include <optional>
#include <string>

namespace platform {

class TextFieldDelegate;

enum class LineBreakMode { WordWrapping = 0, Clipping = 2, TruncatingTail = 4 };

// A small dot centred under the text, in the text colour.
enum class TextMark { None, Dot };

// One line of plain or styled text; a label unless made editable. Text is never read as markup, in the
// label or in its tooltip. An editable field sends its action on Return and when it loses focus; a label
// with an action sends it when clicked.
class TextField : public Control {
public:
    explicit TextField(Rect frame = {});
    ~TextField() override;

    void setStringValue(const std::string& text);
    std::string stringValue() const;
    void setAttributedStringValue(const AttributedString& text);
    AttributedString attributedStringValue() const;

    void setTextColor(const Color& color);
    Color textColor() const;
    void setFont(const Font& font);
    Font font() const;
    void setAlignment(TextAlignment alignment);
    TextAlignment alignment() const;
    void setLineBreakMode(LineBreakMode mode);
    LineBreakMode lineBreakMode() const;
    void setToolTip(const std::optional<std::string>& toolTip);
    std::optional<std::string> toolTip() const;

    // The mark and the highlight are drawn just below the frame, in the space the row under it leaves.
    void setMark(TextMark mark);
    TextMark mark() const;
    // A rounded highlight behind the text and its mark; nullopt: none.
    void setHighlightColor(const std::optional<Color>& color);
    std::optional<Color> highlightColor() const;

    void setEditable(bool editable);
    bool isEditable() const;
    void setBordered(bool bordered);
    bool isBordered() const;
    void setDrawsBackground(bool draws);
    bool drawsBackground() const;
    void setBackgroundColor(const Color& color);
    Color backgroundColor() const;

    void setDelegate(const std::weak_ptr<TextFieldDelegate>& delegate);

    std::string className() const override { return "TextField"; }

    // Text keeps this distance from the left and right edges, so that right-aligned numbers in adjacent
    // cells stay apart.
    static constexpr double textInset = 2;

    struct State;
    State& state() const { return *state_; }

private:
    std::unique_ptr<State> state_;
};

} // namespace platform

#pragma once

#include "Control.h"
#include <platform/graphics/AttributedString.h>

#include <memory>
#include <string>

namespace platform {

enum class ButtonType { MomentaryPushIn = 7, Switch = 3, MomentaryChange = 5 };

enum class ControlState { Off = 0, On = 1 };

// A button. A momentary-change button paints its alternate title while it is held down; a borderless
// button paints no frame and no focus rectangle. A switch button is a checkbox with a state.
class Button : public Control {
public:
    explicit Button(Rect frame = {});
    ~Button() override;

    void setTitle(const std::string& title);
    std::string title() const;
    void setAttributedTitle(const AttributedString& title);
    AttributedString attributedTitle() const;
    void setAttributedAlternateTitle(const AttributedString& title);
    AttributedString attributedAlternateTitle() const;
    void setAlignment(TextAlignment alignment);
    TextAlignment alignment() const;
    void setButtonType(ButtonType type);
    ButtonType buttonType() const;
    void setBordered(bool bordered);
    bool isBordered() const;
    // 1 is on, 0 off.
    void setState(int state);
    int state() const;
    // Whether it is held down now (the alternate title shows).
    bool isHighlighted() const;

    std::string className() const override { return "Button"; }

    struct State;
    State& buttonState() const { return *state_; }

private:
    std::unique_ptr<State> state_;
};

} // namespace platform

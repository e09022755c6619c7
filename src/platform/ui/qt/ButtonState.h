#pragma once

#include <platform/graphics/qt/TextLine.h>
#include <platform/ui/Button.h>

#include <QObject>

class QAbstractButton;
class QCheckBox;

namespace platform {

class FlatButton;

struct Button::State {
    explicit State(Button& button);

    Button& button;
    // The receiver of the widget's signals, so that they stop reaching the button when it goes.
    QObject signalContext;
    AttributedString title;
    AttributedString alternateTitle;
    TextAlignment alignment = TextAlignment::Center;
    ButtonType type = ButtonType::MomentaryPushIn;
    bool bordered = true;
    int state = 0;
    mutable TextLine::Cache titleLine;

    QAbstractButton* widget() const;
    QCheckBox* checkbox() const;
    FlatButton* flatButton() const;

    // Takes the title, type and state from a button of an interface file and connects to it.
    void adopt(QAbstractButton* adopted);
    // Connects to the widget the button shows, and gives it every property.
    void takeWidget();
    void apply();

private:
    void paint(FlatButton& shown) const;
};

} // namespace platform

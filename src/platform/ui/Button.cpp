/*
 * Puts a button's title, type and state on a Qt widget, either a checkbox or a flat button that
 * paints itself. Setters store the value in State and call apply(), which copies title and check
 * mark to the widget and requests a repaint. Clicks come back through the handler connected in
 * takeWidget(), which ends in sendAction(). Each new widget must go through takeWidget(), or it
 * has neither painter nor handler.
 */
#include "Button.h"

#include <platform/graphics/qt/QtConversions.h>
#include <platform/graphics/qt/TextLine.h>
#include <platform/ui/qt/ButtonState.h>
#include <platform/ui/qt/FlatButton.h>
#include <platform/ui/qt/ViewImpl.h>

#include <QCheckBox>
#include <QPainter>
#include <QStyleOptionButton>

namespace platform {

namespace {
    // A widget's text without its mnemonic markers ("&&" is an ampersand).
    std::string withoutMnemonicMarkers(const QString& text)
    {
        QString plain;
        for (qsizetype i = 0; i < text.size(); ++i) {
            // Skips the marker and copies the character after it unexamined: "&Open" gives "Open",
            // "A && B" gives "A & B", and a single '&' at the end is dropped.
            if (text[i] == '&' && ++i >= text.size())
                break;
            plain += text[i];
        }
        return plain.toStdString();
    }
}

Button::State::State(Button& button)
    : button(button)
{
}

// Looked up at each call because setButtonType() can replace the widget. The casts give null for
// another kind of widget, which is how the code below tells a checkbox from a flat button.
QAbstractButton* Button::State::widget() const { return qobject_cast<QAbstractButton*>(button.impl().widget); }
QCheckBox* Button::State::checkbox() const { return qobject_cast<QCheckBox*>(widget()); }
FlatButton* Button::State::flatButton() const { return qobject_cast<FlatButton*>(widget()); }

void Button::State::paint(FlatButton& shown) const
{
    QPainter painter(&shown);
    if (bordered) {
        QStyleOptionButton option;
        option.initFrom(&shown);
        option.state |= shown.isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
        shown.style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, &shown);
    }
    // The alternate title shows only while the button is held down, and an empty one leaves the
    // normal title in place.
    bool showAlternate = type == ButtonType::MomentaryChange && shown.isDown() && alternateTitle.length() > 0;
    const TextLine& line = titleLine.lineFor(
        showAlternate ? alternateTitle : title, Font::systemFontOfSize(Font::systemFontSize()), Color::textColor());
    // An alignment set in the title's own paragraph style wins over the button's.
    line.draw(painter, shown.rect(), line.paragraphAlignment().value_or(alignment), false,
        TextLine::Placement::CenteredVertically);
}

// Title and check mark are read from the widget before takeWidget(), whose apply() writes State's
// values back and would otherwise overwrite them.
void Button::State::adopt(QAbstractButton* adopted)
{
    title = AttributedString(withoutMnemonicMarkers(adopted->text()));
    if (qobject_cast<QCheckBox*>(adopted)) {
        type = ButtonType::Switch;
        state = adopted->isChecked() ? 1 : 0;
    }
    takeWidget();
}

void Button::State::takeWidget()
{
    QAbstractButton* shown = widget();
    if (FlatButton* flat = flatButton())
        flat->setPainter([this](FlatButton& button) { paint(button); });
    QObject::connect(shown, &QAbstractButton::clicked, &signalContext, [this] {
        // Qt has toggled the box before it emits clicked, so the new state is stored before the
        // action runs and can ask for it.
        if (QCheckBox* box = checkbox())
            state = box->isChecked() ? 1 : 0;
        button.sendAction();
    });
    apply();
}

void Button::State::apply()
{
    QAbstractButton* shown = widget();
    if (!shown)
        return;
    // Kept for accessibility on a flat button, whose painter draws the styled title.
    shown->setText(withoutMnemonics(title.string()));
    // A state other than 1 shows as unchecked. setChecked() does not emit clicked, so setting the
    // state from code sends no action.
    if (QCheckBox* box = checkbox())
        box->setChecked(state == 1);
    shown->update();
}

Button::Button(Rect frame)
    : Control(frame, std::make_unique<View::Impl>(new FlatButton))
    , state_(std::make_unique<State>(*this))
{
    state_->takeWidget();
}

Button::~Button() = default;

void Button::setTitle(const std::string& title)
{
    state_->title = AttributedString(title);
    state_->apply();
}

std::string Button::title() const { return state_->title.string(); }

void Button::setAttributedTitle(const AttributedString& title)
{
    state_->title = title;
    state_->apply();
}

AttributedString Button::attributedTitle() const { return state_->title; }

void Button::setAttributedAlternateTitle(const AttributedString& title)
{
    state_->alternateTitle = title;
    state_->apply();
}

AttributedString Button::attributedAlternateTitle() const { return state_->alternateTitle; }

void Button::setAlignment(TextAlignment alignment)
{
    state_->alignment = alignment;
    state_->apply();
}

TextAlignment Button::alignment() const { return state_->alignment; }

void Button::setButtonType(ButtonType type)
{
    state_->type = type;
    // An adopted widget is never exchanged; only the stored type changes.
    if (!impl().adopted) {
        // A switch is a checkbox; every other type is a button that paints its own title.
        bool wantsCheckbox = type == ButtonType::Switch;
        // Changing between two types that are not switches keeps the widget.
        if (wantsCheckbox != (state_->checkbox() != nullptr)) {
            impl().replaceWidget(wantsCheckbox ? static_cast<QAbstractButton*>(new QCheckBox) : new FlatButton);
            // Attaches painter and handler to the new widget and calls apply() itself, hence the
            // return.
            state_->takeWidget();
            return;
        }
    }
    state_->apply();
}

ButtonType Button::buttonType() const { return state_->type; }

void Button::setBordered(bool bordered)
{
    state_->bordered = bordered;
    state_->apply();
}

bool Button::isBordered() const { return state_->bordered; }

void Button::setState(int state)
{
    state_->state = state;
    state_->apply();
}

int Button::state() const
{
    // A checkbox answers from its own mark, so a state set to -1 reads back as 0; other buttons
    // return the stored number.
    if (QCheckBox* box = state_->checkbox())
        return box->isChecked() ? 1 : 0;
    return state_->state;
}

bool Button::isHighlighted() const
{
    QAbstractButton* shown = state_->widget();
    return shown && shown->isDown();
}

} // namespace platform

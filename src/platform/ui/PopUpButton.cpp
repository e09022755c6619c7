/*
 * Presents a QComboBox as a control with titles and a selected index. The combo box holds the
 * items and the selection, and each method reads or changes them there. The one thing kept beside
 * it is the signal connection that turns a user's pick into the control's action.
 */
#include "PopUpButton.h"

#include <platform/ui/qt/PopUpButtonAdoption.h>
#include <platform/ui/qt/ViewImpl.h>

#include <QComboBox>
#include <QSignalBlocker>

namespace platform {

struct PopUpButton::State {
    // Looked up at each use, since adoption gives the button another widget.
    QComboBox* comboBox(const PopUpButton& button) const { return qobject_cast<QComboBox*>(button.impl().widget); }

    // Only a pick of the user's (activated) sends the action, not a change made in code.
    void listen(PopUpButton& button)
    {
        // Drops the connection to an earlier combo box, so that one pick sends one action. On the
        // first call there is none to drop.
        QObject::disconnect(picked);
        picked = QObject::connect(
            comboBox(button), &QComboBox::activated, comboBox(button), [&button](int) { button.sendAction(); });
    }

    QMetaObject::Connection picked;
};

PopUpButton::PopUpButton(Rect frame)
    : Control(frame, std::make_unique<View::Impl>(new QComboBox))
    , state_(std::make_unique<State>())
{
    state_->listen(*this);
}

// An adopted combo box belongs to the widget tree and may outlive the button, which the connected
// lambda holds by reference.
PopUpButton::~PopUpButton() { QObject::disconnect(state_->picked); }

void PopUpButton::removeAllItems()
{
    QSignalBlocker blocker(state_->comboBox(*this));
    state_->comboBox(*this)->clear();
}

void PopUpButton::addItemsWithTitles(const std::vector<std::string>& titles)
{
    QSignalBlocker blocker(state_->comboBox(*this));
    for (const std::string& title : titles)
        state_->comboBox(*this)->addItem(QString::fromStdString(title));
}

std::vector<std::string> PopUpButton::itemTitles() const
{
    std::vector<std::string> titles;
    QComboBox* comboBox = state_->comboBox(*this);
    for (int index = 0; index < comboBox->count(); ++index)
        titles.push_back(comboBox->itemText(index).toStdString());
    return titles;
}

std::optional<std::size_t> PopUpButton::indexOfSelectedItem() const
{
    int index = state_->comboBox(*this)->currentIndex();
    // Qt gives -1 for no selection.
    return index < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(index));
}

void PopUpButton::selectItemAtIndex(std::size_t index)
{
    QComboBox* comboBox = state_->comboBox(*this);
    if (index >= static_cast<std::size_t>(comboBox->count()))
        return;
    QSignalBlocker blocker(comboBox);
    comboBox->setCurrentIndex(static_cast<int>(index));
}

std::shared_ptr<PopUpButton> adoptPopUpButton(QComboBox* comboBox)
{
    if (!comboBox)
        return nullptr;
    auto button = std::make_shared<PopUpButton>();
    button->impl().adopt(comboBox, WidgetOwnership::WidgetTree);
    // The constructor listened to the combo box it made itself, so this must follow adopt to
    // connect the adopted one.
    button->popUpState().listen(*button);
    return button;
}

} // namespace platform

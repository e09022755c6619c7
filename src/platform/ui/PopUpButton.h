#pragma once

#include "Control.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A button that pops up a list of one-line plain titles, of which one is selected. It sends its action when
// the user picks an item; setting the items or the selection in code sends nothing.
class PopUpButton : public Control {
public:
    explicit PopUpButton(Rect frame = {});
    ~PopUpButton() override;

    void removeAllItems();
    void addItemsWithTitles(const std::vector<std::string>& titles);
    std::vector<std::string> itemTitles() const;
    // No selection while there are no items.
    std::optional<std::size_t> indexOfSelectedItem() const;
    // An index past the items changes nothing.
    void selectItemAtIndex(std::size_t index);

    std::string className() const override { return "PopUpButton"; }

    struct State;
    State& popUpState() const { return *state_; }

private:
    std::unique_ptr<State> state_;
};

} // namespace platform

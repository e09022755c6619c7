#pragma once

#include "Control.h"
#include <platform/graphics/Color.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct ListItem {
    std::string text;
    // Shown greyed, with " (missing)" after the text (in the user's language).
    bool marked = false;
    // With a checkbox before the text, ticked or not.
    std::optional<bool> checked = std::nullopt;
    // A small square of this colour before the text.
    std::optional<Color> swatch = std::nullopt;
    bool operator==(const ListItem&) const = default;
};

// A list of one-line plain texts of which the user selects at most one. It sends its action when the user
// changes the selection or ticks a checkbox (items() then holds the new state); setting the items or the
// selection in code sends nothing.
class ListView : public Control {
public:
    explicit ListView(Rect frame = {});
    ~ListView() override;

    void setItems(const std::vector<ListItem>& items);
    const std::vector<ListItem>& items() const;
    std::optional<std::size_t> selectedIndex() const;
    void setSelectedIndex(std::optional<std::size_t> index);
    // As a tick of the user's would, action included.
    void setChecked(std::size_t index, bool checked);

    std::string className() const override { return "ListView"; }

    struct State;
    State& listState() const { return *state_; }

private:
    std::unique_ptr<State> state_;
};

} // namespace platform

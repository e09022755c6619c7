#pragma once

#include "View.h"
#include <platform/core/Object.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Menu;

// An item of a menu: a command with a title and an action, a separator, or an item that shows a view
// in place of its title.
class MenuItem : public Object, public std::enable_shared_from_this<MenuItem> {
public:
    MenuItem();
    MenuItem(const std::string& title, const std::optional<Selector>& action, const std::string& keyEquivalent);
    static std::shared_ptr<MenuItem> separatorItem();
    ~MenuItem() override;

    const std::string& title() const { return title_; }
    const std::optional<Selector>& action() const { return action_; }
    const std::string& keyEquivalent() const { return keyEquivalent_; }
    bool isSeparatorItem() const { return separator_; }

    void setView(const std::shared_ptr<View>& view);
    const std::shared_ptr<View>& view() const { return view_; }
    // Plain items that stand for the view where a menu is drawn without views (a panel that shows the
    // exported menu itself); none by default. An item without an action among them is shown disabled.
    void setPlainItems(std::vector<std::shared_ptr<MenuItem>> items);
    const std::vector<std::shared_ptr<MenuItem>>& plainItems() const { return plainItems_; }

    Menu* menu() const { return menu_; }

private:
    friend class Menu;
    std::string title_;
    std::optional<Selector> action_;
    std::string keyEquivalent_;
    bool separator_ = false;
    std::shared_ptr<View> view_;
    std::vector<std::shared_ptr<MenuItem>> plainItems_;
    Menu* menu_ = nullptr;
};

} // namespace platform

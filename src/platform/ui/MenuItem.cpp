/*
 * Holds what a menu item shows and, while a menu holds the item, reports changes of its view or
 * plain items to that menu.
 */
#include "MenuItem.h"

#include "Menu.h"
#include <platform/ui/qt/MenuImpl.h>

namespace platform {

MenuItem::MenuItem() = default;

MenuItem::MenuItem(const std::string& title, const std::optional<Selector>& action, const std::string& keyEquivalent)
    : title_(title)
    , action_(action)
    , keyEquivalent_(keyEquivalent)
{
}

std::shared_ptr<MenuItem> MenuItem::separatorItem()
{
    auto item = std::make_shared<MenuItem>();
    item->separator_ = true;
    return item;
}

MenuItem::~MenuItem() = default;

void MenuItem::setView(const std::shared_ptr<View>& view)
{
    // Stored before the call, as the menu reads the new view from the item.
    view_ = view;
    if (menu_)
        menu_->impl().itemViewChanged(*this);
}

void MenuItem::setPlainItems(std::vector<std::shared_ptr<MenuItem>> items)
{
    plainItems_ = std::move(items);
    if (menu_)
        menu_->impl().itemsChanged();
}

} // namespace platform

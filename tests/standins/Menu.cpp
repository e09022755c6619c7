/*
 * Keeps a menu's items, delegate and tracking flag in memory. Both ways of adding an item end in
 * insertItem, which also points the item back at this menu. Opening and cancelling switch the
 * tracking flag, and performing an item clears it before the action goes out through the shared
 * Application.
 */
#include "platform/Menu.h"

#include "platform/Application.h"
#include "platform/MenuDelegate.h"

#include <algorithm>

namespace platform {

// Opening runs menuWillOpen and marks the menu as tracked; nothing is shown.
struct Menu::Impl {
    std::vector<std::shared_ptr<MenuItem>> items;
    std::weak_ptr<MenuDelegate> delegate;
    bool tracking = false;
};

Menu::Menu()
    : impl_(std::make_unique<Impl>())
{
}
Menu::~Menu() = default;

std::shared_ptr<MenuItem> Menu::addItemWithTitle(
    const std::string& title, const std::optional<Selector>& action, const std::string& keyEquivalent)
{
    auto item = std::make_shared<MenuItem>(title, action, keyEquivalent);
    addItem(item);
    return item;
}

void Menu::addItem(const std::shared_ptr<MenuItem>& item) { insertItem(item, impl_->items.size()); }

void Menu::insertItem(const std::shared_ptr<MenuItem>& item, std::size_t index)
{
    item->menu_ = this;
    // An index past the end is clamped to the size: with 2 items, index 7 becomes 2 and the item
    // is appended.
    impl_->items.insert(impl_->items.begin() + static_cast<long>(std::min(index, impl_->items.size())), item);
}

void Menu::removeItem(const std::shared_ptr<MenuItem>& item) { std::erase(impl_->items, item); }

std::optional<std::size_t> Menu::indexOfItem(const std::shared_ptr<MenuItem>& item) const
{
    auto found = std::find(impl_->items.begin(), impl_->items.end(), item);
    if (found == impl_->items.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - impl_->items.begin());
}

const std::vector<std::shared_ptr<MenuItem>>& Menu::items() const { return impl_->items; }
void Menu::setDelegate(const std::weak_ptr<MenuDelegate>& delegate) { impl_->delegate = delegate; }

void Menu::popUpAtScreenPoint(int x, int y)
{
    (void)x;
    (void)y;
    // The delegate is held weakly, so one that has gone is skipped. It runs before the flag is
    // set, so on a first opening isTracking is still false inside menuWillOpen.
    if (auto delegate = impl_->delegate.lock())
        delegate->menuWillOpen(*this);
    impl_->tracking = true;
}

void Menu::cancelTracking() { impl_->tracking = false; }
bool Menu::isTracking() const { return impl_->tracking; }

void Menu::performActionForItemAtIndex(std::size_t index)
{
    // An index out of range or an item without an action does nothing and leaves tracking as it
    // was.
    if (index >= impl_->items.size() || !impl_->items[index]->action())
        return;
    impl_->tracking = false;
    Application::sharedApplication().sendAction(*impl_->items[index]->action(), {}, impl_->items[index].get());
}

} // namespace platform

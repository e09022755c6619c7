#include "StatusItem.h"

#include <platform/ui/Menu.h>

namespace platform {

// Every item has a button here: the panel always shows something for an item, even without a host.
StatusItem::StatusItem(double length)
    : length_(length)
    , button_(std::make_shared<StatusBarButton>())
{
}

StatusItem::~StatusItem()
{
    if (menu_)
        menu_->removeObserver(this);
}

void StatusItem::setMenu(const std::shared_ptr<Menu>& menu)
{
    if (menu_)
        menu_->removeObserver(this);
    menu_ = menu;
    if (menu_) {
        menu_->addObserver(this, [this] {
            if (menuObserver_)
                menuObserver_();
        });
    }
    if (menuObserver_)
        menuObserver_();
}

void StatusItem::setMenuObserver(std::function<void()> menuChanged) { menuObserver_ = std::move(menuChanged); }

void StatusItem::popUpStatusItemMenu(const std::shared_ptr<Menu>& menu)
{
    if (!menu)
        return;
    menu->popUpAtPointer();
}

} // namespace platform

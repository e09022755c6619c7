#include "StatusBar.h"

#include <algorithm>

namespace platform {

namespace {
    std::shared_ptr<StatusBar> systemBar;
}

std::shared_ptr<StatusBar> StatusBar::systemStatusBar()
{
    if (!systemBar)
        systemBar = std::make_shared<StatusBar>();
    return systemBar;
}

void StatusBar::setSystemStatusBar(const std::shared_ptr<StatusBar>& bar) { systemBar = bar; }

std::shared_ptr<StatusItem> StatusBar::statusItemWithLength(double length)
{
    auto item = std::make_shared<StatusItem>(length);
    // The item is in the list before the host hears of it, so a host that looks at statusItems()
    // finds it there.
    items_.push_back(item);
    if (host_)
        host_->itemAdded(item);
    return item;
}

void StatusBar::removeStatusItem(const std::shared_ptr<StatusItem>& item)
{
    auto found = std::find(items_.begin(), items_.end(), item);
    if (found == items_.end())
        return;
    // Keep the item alive until the host has let go of it.
    auto removed = *found;
    items_.erase(found);
    if (host_)
        host_->itemRemoved(removed);
}

// A host installed after items exist shows them too; the old host lets go of them first.
void StatusBar::setHost(Host* host)
{
    // Setting the same host again must not add its items twice.
    if (host_ == host)
        return;
    if (host_) {
        for (const auto& item : items_)
            host_->itemRemoved(item);
    }
    // The bar does not own the host, so a host must be taken out with setHost before it is
    // destroyed.
    host_ = host;
    if (host_) {
        for (const auto& item : items_)
            host_->itemAdded(item);
    }
}

} // namespace platform

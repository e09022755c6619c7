/*
 * Keeps one menu item in step with the stored list of zones. A change of zones builds a new view,
 * and each update passes the instant to that view first and then hands its fresh plain items to
 * the menu item. The item's view doubles as the state: without one, an update does nothing and the
 * tooltip is empty.
 */
#include "WorldClocksItem.h"

#include <platform/defaults/UserDefaults.h>

using namespace platform;

WorldClocksItem::WorldClocksItem()
    : item_(std::make_shared<MenuItem>())
{
}

void WorldClocksItem::zonesChanged(Menu& menu, double width, Date now)
{
    std::vector<std::string> zones = WorldClock::storedZones(*UserDefaults::standardUserDefaults());
    if (zones.empty()) {
        menu.removeItem(item_);
        item_->setView(nullptr);
        return;
    }
    item_->setView(WorldClocksView::initWithZones(zones, width));
    // A new view's rows hold no text until this first update.
    updateClocks(now);
    // In an empty menu the minimum gives 0, so the index stays in range.
    if (!isShownIn(menu))
        menu.insertItem(item_, std::min<std::size_t>(1, menu.items().size()));
}

bool WorldClocksItem::isShownIn(const Menu& menu) const { return menu.indexOfItem(item_).has_value(); }

std::shared_ptr<WorldClocksView> WorldClocksItem::view() const
{
    return std::dynamic_pointer_cast<WorldClocksView>(item_->view());
}

void WorldClocksItem::updateClocks(Date now)
{
    auto clocks = view();
    if (!clocks)
        return;
    clocks->updateClocks(now);
    item_->setPlainItems(clocks->plainItems());
}

std::string WorldClocksItem::toolTipAt(Date now) const
{
    auto clocks = view();
    std::string text;
    for (const std::string& line : clocks ? clocks->linesAt(now) : std::vector<std::string> {})
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

#pragma once

#include "WorldClocksView.h"

#include <platform/core/Date.h>
#include <platform/ui/Menu.h>
#include <platform/ui/MenuItem.h>

#include <memory>
#include <string>
#include <vector>

// The status menu's item of world clocks, right below the calendar's (the menu's first) while the preference
// worldClocks names zones, and out of the menu while it names none.
class WorldClocksItem {
public:
    WorldClocksItem();

    // Reads the preference again, and shows its zones at the instant, in rows of that width.
    void zonesChanged(platform::Menu& menu, double width, platform::Date now);
    // New readings of the clocks, as the menu opens.
    void updateClocks(platform::Date now);
    bool isShownIn(const platform::Menu& menu) const;
    // The tooltip's lines at the instant, one a zone; empty without zones.
    std::string toolTipAt(platform::Date now) const;
    const std::shared_ptr<platform::MenuItem>& item() const { return item_; }

private:
    std::shared_ptr<WorldClocksView> view() const;

    std::shared_ptr<platform::MenuItem> item_;
};

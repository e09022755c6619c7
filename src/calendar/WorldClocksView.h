#pragma once

#include "WorldClock.h"

#include <platform/core/Date.h>
#include <platform/ui/MenuItem.h>
#include <platform/ui/TextField.h>
#include <platform/ui/View.h>

#include <memory>
#include <string>
#include <vector>

// Below the calendar, one row a zone of the preference worldClocks: the place and its time, and under them
// its day when it differs from the local one and its distance from local time. Made for a list of zones;
// refreshed with the instant at each opening of the menu.
class WorldClocksView final : public platform::View {
public:
    static std::shared_ptr<WorldClocksView> initWithZones(const std::vector<std::string>& zones, double width);

    void updateClocks(platform::Date now);
    // What the rows show since the last update.
    const std::vector<WorldClock::Reading>& readings() const { return readings_; }
    // One line a zone at the instant, for the status item's tooltip, without touching the rows.
    std::vector<std::string> linesAt(platform::Date now) const;
    // "Tokyo  6:30 PM, Tomorrow (+8 h)": a reading in one line, for the exported menu and the tooltip.
    static std::string lineOf(const WorldClock::Reading& reading);
    const std::vector<std::shared_ptr<platform::MenuItem>>& plainItems() const { return plainItems_; }

    std::string className() const override { return "WorldClocksView"; }

private:
    struct Row {
        WorldClock clock;
        std::shared_ptr<platform::TextField> city;
        std::shared_ptr<platform::TextField> time;
        std::shared_ptr<platform::TextField> detail;
    };
    explicit WorldClocksView(platform::Rect frame);
    void addRow(const std::string& zone, double top);

    std::vector<Row> rows_;
    std::vector<WorldClock::Reading> readings_;
    std::vector<std::shared_ptr<platform::MenuItem>> plainItems_;
};

#pragma once

#include <platform/statusbar/StatusBar.h>
#include <platform/statusbar/StatusItem.h>

#include <cstdint>
#include <memory>

// Creating a status item with a placement priority, where the status bar offers that by name; otherwise
// an ordinary item of the same length.
class StatusBarPrivate {
public:
    static std::shared_ptr<platform::StatusItem> statusItemWithLength(
        const std::shared_ptr<platform::StatusBar>& bar, double length, std::int64_t priority);
    static std::shared_ptr<platform::StatusItem> statusItemWithLength(const std::shared_ptr<platform::StatusBar>& bar,
        double length, std::int64_t positioned, std::int64_t relativeTo);

    // The names of the two operations, joined from their fragments.
    static platform::Selector creationSelector();
    static platform::Selector insertionSelector();
};

#pragma once

#include <string>

namespace platform {

// A calendar that a source knows of and has no events of yet: a subscription whose first fetch is under
// way, or has failed.
struct PendingCalendar {
    // As the user wrote it (the address of a subscription).
    std::string identifier;
    bool failed = false;
    bool operator==(const PendingCalendar&) const = default;
};

} // namespace platform

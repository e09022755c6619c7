#pragma once

#include "IcsTime.h"

#include <cstdint>

namespace platform {

// A start or an end as a calendar file gives it: an instant, or a wall-clock reading that belongs to the
// user's zone (floating times, and days of all-day events at midnight).
struct IcsMoment {
    enum class Kind : std::uint8_t { Instant, Floating, Date };

    // How far a reading can lie from its instant in any zone, with room to spare.
    static constexpr std::int64_t zoneSlack = 2 * IcsTime::secondsPerDay;

    Kind kind = Kind::Instant;
    // Instant: Unix seconds. Floating and Date: wall seconds.
    std::int64_t seconds = 0;

    std::int64_t instant(const icaltimezone* userZone) const
    {
        return kind == Kind::Instant ? seconds : IcsTime::instantOfWallSeconds(seconds, userZone);
    }
    // Bounds of instant() over every zone.
    std::int64_t earliestInstant() const { return kind == Kind::Instant ? seconds : seconds - zoneSlack; }
    std::int64_t latestInstant() const { return kind == Kind::Instant ? seconds : seconds + zoneSlack; }
};

} // namespace platform

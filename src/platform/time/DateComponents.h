#pragma once

#include <optional>

namespace platform {

// Calendar fields of a date; a field that was not asked for, or not set, holds no value.
// Month and day are 1-based; weekday runs 1 to 7 in the calendar's own numbering (1 = Sunday, Gregorian).
// The year counts within its era: a year of the Japanese calendar names a date only together with its era, so
// components that are turned back into a date carry the era along with the year.
struct DateComponents {
    std::optional<int> year {};
    std::optional<int> month {};
    std::optional<int> day {};
    std::optional<int> hour {};
    std::optional<int> minute {};
    std::optional<int> second {};
    std::optional<int> weekday {};
    std::optional<int> era {};
    std::optional<int> weekOfYear {};
    // True in a leap month that shares its number with the month before it (the Chinese calendar's); no value
    // in every other month. Hebrew Adar I has a number of its own.
    std::optional<bool> leapMonth {};
    bool operator==(const DateComponents&) const = default;
};

} // namespace platform

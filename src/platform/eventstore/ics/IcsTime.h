#pragma once

#include <libical/ical.h>

#include <cstdint>

namespace platform {

// Wall-clock readings and instants as the event source keeps them. A wall-clock reading is counted in
// "wall seconds": the reading's fields taken as if they were UTC, which keeps ordering and arithmetic on
// readings exact for years 1 to 9999 without a zone. Instants are Unix seconds.
class IcsTime {
public:
    static constexpr std::int64_t secondsPerDay = 86400;

    static std::int64_t wallSeconds(const icaltimetype& time);
    // The day (counted from 1970-01-01) that a reading in wall seconds falls on.
    static std::int64_t dayOfWallSeconds(std::int64_t wallSeconds);
    // A reading without a zone; with isDate only the day is kept.
    static icaltimetype wallTime(std::int64_t wallSeconds, bool isDate);

    // The instant at which the zone's clocks show the reading. A reading that occurs twice (clocks going
    // back) means its first occurrence; one that the zone skips (clocks going forward) is read with the
    // offset in force before the gap. No zone or UTC: the reading is UTC.
    static std::int64_t instantOfWallSeconds(std::int64_t wallSeconds, const icaltimezone* zone);
    // The reading of the zone's clocks at an instant.
    static std::int64_t wallSecondsOfInstant(std::int64_t instant, const icaltimezone* zone);

    static std::int64_t daysFromCivil(int year, int month, int day);
    static void civilFromDays(std::int64_t days, int& year, int& month, int& day);

private:
    static int offsetAtInstant(std::int64_t instant, const icaltimezone* zone);
};

} // namespace platform

#pragma once

namespace platform {

// Calendar units with the toolkit's bit values, combined into unit sets with |.
enum class CalendarUnit : unsigned {
    Era = 2,
    Year = 4,
    Month = 8,
    Day = 16,
    Hour = 32,
    Minute = 64,
    Second = 128,
    Weekday = 512,
    // The week of the year by the calendar's own rules (its first weekday and the days the first week needs).
    WeekOfYear = 8192,
};

using CalendarUnits = unsigned;

constexpr CalendarUnits operator|(CalendarUnit a, CalendarUnit b)
{
    return static_cast<unsigned>(a) | static_cast<unsigned>(b);
}
constexpr CalendarUnits operator|(CalendarUnits a, CalendarUnit b) { return a | static_cast<unsigned>(b); }
constexpr bool containsUnit(CalendarUnits set, CalendarUnit unit) { return (set & static_cast<unsigned>(unit)) != 0; }

} // namespace platform

#include "IcuPosixTimeZone.h"

#include <unicode/dtrule.h>
#include <unicode/rbtz.h>
#include <unicode/simpletz.h>
#include <unicode/tzrule.h>

#include <array>

namespace platform {

namespace {

    using Change = PosixTimeZone::Change;

    constexpr int firstYear = 1900;

    // The month and day of a day of a year without 29 February, day 1 being 1 January.
    std::pair<int, int> monthAndDay(int day)
    {
        constexpr std::array<int, 12> lengths { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
        int month = 0;
        while (month < 11 && day > lengths[static_cast<std::size_t>(month)])
            day -= lengths[static_cast<std::size_t>(month++)];
        return { month, std::min(day, lengths[static_cast<std::size_t>(month)]) };
    }

    // The change is in the wall time in force before it, as ICU's wall time is.
    icu::DateTimeRule* ruleFor(const Change& change)
    {
        const int millis = change.seconds * 1000;
        if (change.kind == Change::Kind::MonthWeekDay) {
            const int week = change.week == 5 ? -1 : change.week;
            return new icu::DateTimeRule(
                change.month - 1, week, change.weekday + UCAL_SUNDAY, millis, icu::DateTimeRule::WALL_TIME);
        }
        // A day that counts 29 February falls a day early in leap years from March on; ICU's yearly rules
        // cannot say so, and such strings are rare enough to take the common years' day.
        const auto [month, day] = monthAndDay(change.kind == Change::Kind::JulianDay ? change.day : change.day + 1);
        return new icu::DateTimeRule(month, day, millis, icu::DateTimeRule::WALL_TIME);
    }

    icu::UnicodeString text(const std::string& utf8) { return icu::UnicodeString::fromUTF8(utf8); }

} // namespace

std::unique_ptr<icu::TimeZone> IcuPosixTimeZone::make(const PosixTimeZone& zone, const std::string& identifier)
{
    const int raw = zone.offset * 1000;
    if (!zone.daylight)
        return std::make_unique<icu::SimpleTimeZone>(raw, text(identifier));
    const PosixTimeZone::Daylight& daylight = *zone.daylight;
    const int savings = (daylight.offset - zone.offset) * 1000;
    auto rules = std::make_unique<icu::RuleBasedTimeZone>(
        text(identifier), new icu::InitialTimeZoneRule(text(zone.name), raw, 0));
    UErrorCode status = U_ZERO_ERROR;
    rules->addTransitionRule(new icu::AnnualTimeZoneRule(text(daylight.name), raw, savings, ruleFor(daylight.start),
                                 firstYear, icu::AnnualTimeZoneRule::MAX_YEAR),
        status);
    rules->addTransitionRule(new icu::AnnualTimeZoneRule(text(zone.name), raw, 0, ruleFor(daylight.end), firstYear,
                                 icu::AnnualTimeZoneRule::MAX_YEAR),
        status);
    rules->complete(status);
    if (U_FAILURE(status))
        return std::make_unique<icu::SimpleTimeZone>(raw, text(identifier));
    return rules;
}

} // namespace platform

#include "IcsTime.h"

#include <algorithm>

namespace platform {

// Howard Hinnant's days-from-civil algorithm over the proleptic Gregorian calendar.
std::int64_t IcsTime::daysFromCivil(int year, int month, int day)
{
    const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void IcsTime::civilFromDays(std::int64_t days, int& year, int& month, int& day)
{
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

std::int64_t IcsTime::wallSeconds(const icaltimetype& time)
{
    std::int64_t seconds = daysFromCivil(time.year, time.month, time.day) * secondsPerDay;
    if (!time.is_date)
        seconds += time.hour * 3600 + time.minute * 60 + time.second;
    return seconds;
}

std::int64_t IcsTime::dayOfWallSeconds(std::int64_t wallSeconds)
{
    const std::int64_t day = wallSeconds / secondsPerDay;
    return wallSeconds % secondsPerDay < 0 ? day - 1 : day;
}

icaltimetype IcsTime::wallTime(std::int64_t wallSeconds, bool isDate)
{
    std::int64_t days = wallSeconds / secondsPerDay;
    std::int64_t rest = wallSeconds % secondsPerDay;
    if (rest < 0) {
        rest += secondsPerDay;
        --days;
    }
    icaltimetype time = icaltime_null_time();
    civilFromDays(days, time.year, time.month, time.day);
    time.is_date = isDate ? 1 : 0;
    if (!isDate) {
        time.hour = static_cast<int>(rest / 3600);
        time.minute = static_cast<int>(rest / 60 % 60);
        time.second = static_cast<int>(rest % 60);
    }
    return time;
}

namespace {

    // libical works out a zone's changes from its first one up to the year asked for plus five and keeps
    // them; a later year makes it start over from the first. It stops at the end of 2582 and answers every
    // later instant with the last change, but works all the changes out again for each such question (10 ms
    // for a zone with daylight saving, minutes for the occurrences of a long series). Later instants
    // therefore ask about the end of 2582, which gives the same answer; and an instant past 2100 first asks
    // about that end, so that the changes are worked out once rather than five years at a time.
    constexpr int lastWorkedOutYear = 2582;
    constexpr int farYear = 2100;

    int utcOffsetAt(icaltimetype utc, const icaltimezone* zone)
    {
        int isDaylight = 0;
        return icaltimezone_get_utc_offset_of_utc_time(const_cast<icaltimezone*>(zone), &utc, &isDaylight);
    }

} // namespace

int IcsTime::offsetAtInstant(std::int64_t instant, const icaltimezone* zone)
{
    if (instant >= daysFromCivil(farYear, 1, 1) * secondsPerDay) {
        const std::int64_t lastWorkedOutInstant = daysFromCivil(lastWorkedOutYear + 1, 1, 1) * secondsPerDay - 1;
        icaltimetype end = wallTime(lastWorkedOutInstant, false);
        end.zone = icaltimezone_get_utc_timezone();
        const int atEnd = utcOffsetAt(end, zone);
        if (instant >= lastWorkedOutInstant)
            return atEnd;
    }
    icaltimetype utc = wallTime(instant, false);
    utc.zone = icaltimezone_get_utc_timezone();
    return utcOffsetAt(utc, zone);
}

std::int64_t IcsTime::instantOfWallSeconds(std::int64_t wallSeconds, const icaltimezone* zone)
{
    if (!zone || zone == icaltimezone_get_utc_timezone())
        return wallSeconds;
    // The offsets a day before and a day after stand for the two sides of any change near the reading.
    const int before = offsetAtInstant(wallSeconds - secondsPerDay, zone);
    const int after = offsetAtInstant(wallSeconds + secondsPerDay, zone);
    if (before == after)
        return wallSeconds - before;
    const bool beforeHolds = offsetAtInstant(wallSeconds - before, zone) == before;
    const bool afterHolds = offsetAtInstant(wallSeconds - after, zone) == after;
    if (beforeHolds && afterHolds)
        return std::min(wallSeconds - before, wallSeconds - after);
    if (afterHolds)
        return wallSeconds - after;
    return wallSeconds - before;
}

std::int64_t IcsTime::wallSecondsOfInstant(std::int64_t instant, const icaltimezone* zone)
{
    if (!zone || zone == icaltimezone_get_utc_timezone())
        return instant;
    return instant + offsetAtInstant(instant, zone);
}

} // namespace platform

/*
 * Builds the reading of a clock in a given time zone: its time, how its calendar day differs from
 * the local one, and how far it is ahead or behind. The constructor prepares zone, city and
 * formatter; readingAt takes both zones' offsets at the moment passed in, so daylight saving
 * counts on either side. storedZones reads the list of zone names from the preferences.
 */
#include "WorldClock.h"

#include <events/EventFormats.h>
#include <settings/PreferenceKeys.h>

#include <platform/core/FaultLine.h>
#include <platform/core/LocalizedString.h>
#include <platform/time/Calendar.h>
#include <platform/time/TimeZone.h>
#include <platform/time/TimeZoneNames.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace platform;

namespace {

constexpr double secondsPerDay = 86400;

// The day number of the wall time at an offset from UTC.
long long dayNumber(Date date, int offset)
{
    // The floor keeps moments before 1970 on the right day: one second before it is day -1, where
    // a bare cast would give 0.
    return static_cast<long long>(std::floor((date.timeIntervalSince1970() + offset) / secondsPerDay));
}

std::string dayTextOf(int dayOffset, Date now, const std::string& zone)
{
    if (dayOffset == 1)
        return platform::localizedString("Tomorrow");
    if (dayOffset == -1)
        return platform::localizedString("Yesterday");
    // Zones can lie up to 26 hours apart, so the day may differ by two; the weekday in that zone
    // is then named.
    DateFormatter weekday;
    weekday.setTimeZone(zone);
    weekday.setDateFormat(std::string("EEEE"));
    return weekday.stringFromDate(now);
}

} // namespace

// city_ reads zone_, not the moved-from parameter, so zone_ has to be declared before city_ in the
// class.
WorldClock::WorldClock(std::string zone)
    : zone_(std::move(zone))
    , city_(TimeZoneNames::exemplarCity(zone_))
    , formatter_(std::make_shared<DateFormatter>())
    , calendar_(Calendar::currentCalendar())
{
    EventFormats::setStartTimeFormat(*formatter_);
    formatter_->setTimeZone(zone_);
}

WorldClock::Reading WorldClock::readingAt(Date now) const
{
    Reading reading { zone_, city_, formatter_->stringFromDate(now), 0, {}, {} };
    const int there = TimeZoneNames::secondsFromGMT(zone_, now).value_or(0);
    const int here = TimeZoneNames::secondsFromGMT(TimeZone::currentTimeZoneName(), now).value_or(0);
    // At 23:30 UTC, a zone at +3600 is already on the next day; seen from a zone at 0, that gives
    // 1.
    reading.dayOffset = static_cast<int>(dayNumber(now, there) - dayNumber(now, here));
    if (reading.dayOffset != 0)
        reading.dayText = dayTextOf(reading.dayOffset, now, zone_);
    reading.difference = differenceText(there - here);
    return reading;
}

std::string WorldClock::differenceText(int seconds) const
{
    // The sign is added separately, so the split works on the absolute value: 19800 seconds gives
    // +5 h 30 min, 2700 gives +45 min, and 0 gives 0 h without a sign.
    const int minutes = std::abs(seconds) / 60;
    const std::string sign = seconds > 0 ? "+" : seconds < 0 ? "\u2212" : "";
    const std::string hours = calendar_->localizedNumber(minutes / 60) + " h";
    const std::string rest = calendar_->localizedNumber(minutes % 60) + " min";
    if (minutes % 60 == 0)
        return sign + hours;
    return sign + (minutes < 60 ? rest : hours + " " + rest);
}

std::vector<std::string> WorldClock::storedZones(const UserDefaults& prefs)
{
    std::vector<std::string> zones;
    for (const std::string& zone :
        prefs.stringArrayForKey(settings::worldClocks).value_or(std::vector<std::string> {})) {
        if (!TimeZone::isKnownTimeZone(zone)) {
            reportFault("unknown time zone in worldClocks of settings.json: " + zone);
            continue;
        }
        // A repeated name keeps its first place, so the order follows the preference.
        if (std::find(zones.begin(), zones.end(), zone) == zones.end())
            zones.push_back(zone);
    }
    return zones;
}

/*
 * Works out the moments, 0.1 s past a whole second, at which a title can change: every second if
 * its pattern shows seconds, otherwise once a minute.
 */
#include "TitleSchedule.h"

#include <platform/time/Calendar.h>

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {

constexpr double tickOffset = 0.1;

// Strictly after t: 5.05 gives 5.1 and 5.5 gives 6.1.
double tickAfter(double t) { return std::floor(t - tickOffset) + 1 + tickOffset; }

} // namespace

Date TitleSchedule::nextTick(Date now, const std::optional<std::string>& pattern)
{
    double t = now.timeIntervalSinceReferenceDate();
    if (pattern && showsSeconds(*pattern))
        return Date(tickAfter(t));
    // The minute as the user's zone counts it, which need not begin on a whole minute of UTC.
    double minuteStart = std::floor(t) - Calendar::currentCalendar()->component(CalendarUnit::Second, now);
    // At 12:00:00.05 this tick is still ahead; at 12:00:30 the next is 12:01:00.1.
    double tick = minuteStart + tickOffset;
    return Date(t < tick ? tick : tick + 60);
}

Date TitleSchedule::firstTickFrom(Date date, Date now)
{
    double from = std::ceil(date.timeIntervalSinceReferenceDate() - tickOffset) + tickOffset;
    return Date(std::max(from, tickAfter(now.timeIntervalSinceReferenceDate())));
}

bool TitleSchedule::showsSeconds(const std::string& pattern)
{
    bool quoted = false;
    for (char c : pattern) {
        // A doubled quote flips the state twice and so leaves it unchanged.
        if (c == '\'')
            quoted = !quoted;
        else if (!quoted && (c == 's' || c == 'S' || c == 'A'))
            return true;
    }
    return false;
}

/*
 * Converts a wall time to seconds through the platform's current calendar.
 */
#include "StoreFixture.h"

#include <platform/time/Calendar.h>

#include <cmath>

namespace testing_support {

double StoreFixture::localTime(int year, int month, int day, int hour, int minute, double second)
{
    platform::DateComponents components;
    components.year = year;
    components.month = month;
    components.day = day;
    components.hour = hour;
    components.minute = minute;
    // The components hold whole seconds, so 12.25 goes in as 12 and the 0.25 is added to the
    // result.
    components.second = static_cast<int>(std::floor(second));
    auto date = platform::Calendar::currentCalendar()->dateFromComponents(components);
    return date->timeIntervalSinceReferenceDate() + (second - std::floor(second));
}

} // namespace testing_support

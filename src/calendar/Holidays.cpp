/*
 * Finds the public holiday of a local day, or of each day in a run. Both queries go through
 * holidaysOfDays, whose isOn call first brings zone and region up to date, so gregorian_ is set
 * before it is used. Only the first date is broken down by the calendar; the days after it come
 * from integer arithmetic, which no clock change can disturb.
 */
#include "Holidays.h"

#include <settings/PreferenceKeys.h>

#include <platform/core/Locale.h>
#include <platform/defaults/UserDefaults.h>
#include <platform/time/CalendarUnit.h>

using namespace platform;

namespace {

// Days since 1970-01-01 of a Gregorian date, and back (the proleptic calendar's civil-day arithmetic).
long daysFromCivil(int year, int month, int day)
{
    // The year is counted from March, so a leap day falls at its end: 1970-01-01 becomes year
    // 1969, day 306, and the result is 0.
    year -= month <= 2;
    // Division truncates towards zero, so negative years are shifted first: year -1 belongs to era
    // -1, not 0.
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long yearOfEra = year - era * 400;
    const long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void civilFromDays(long days, int& year, int& month, int& day)
{
    days += 719468;
    const long era = (days >= 0 ? days : days - 146096) / 146097;
    const long dayOfEra = days - era * 146097;
    // Leap days are taken out before dividing by 365; on the era's last day, 146096, the final
    // term keeps the result at 399 instead of 400.
    const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long shifted = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * shifted + 2) / 5 + 1);
    month = static_cast<int>(shifted < 10 ? shifted + 3 : shifted - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2));
}

} // namespace

// The zone is read anew after a settings change; the region whenever it is asked for.
void Holidays::followSettings()
{
    if (!gregorian_ || generation_ != Locale::settingsGeneration()) {
        gregorian_ = Calendar::gregorianCalendar();
        generation_ = Locale::settingsGeneration();
    }
    std::optional<std::string> region = UserDefaults::standardUserDefaults()->stringForKey(settings::holidayRegion);
    if (region == region_)
        return;
    region_ = region;
    holidays_ = region ? HolidayCalendar::calendarForRegion(*region) : nullptr;
}

bool Holidays::isOn()
{
    followSettings();
    return holidays_ != nullptr;
}

std::optional<std::string> Holidays::holidayOfDate(Date date) { return holidaysOfDays(date, 1).front(); }

std::vector<std::optional<std::string>> Holidays::holidaysOfDays(Date first, std::size_t count)
{
    // Sized before the early return, because holidayOfDate takes front() even when holidays are
    // off.
    std::vector<std::optional<std::string>> found(count);
    if (!isOn() || count == 0)
        return found;
    DateComponents day = gregorian_->components(CalendarUnit::Year | CalendarUnit::Month | CalendarUnit::Day, first);
    const long start = daysFromCivil(day.year.value_or(1970), day.month.value_or(1), day.day.value_or(1));
    for (std::size_t k = 0; k < count; ++k) {
        int year = 0, month = 0, dayOfMonth = 0;
        civilFromDays(start + static_cast<long>(k), year, month, dayOfMonth);
        found[k] = holidays_->holidayOn(year, month, dayOfMonth);
    }
    return found;
}

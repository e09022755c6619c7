#pragma once

#include "CalendarUnit.h"
#include "DateComponents.h"
#include <platform/core/Date.h>
#include <platform/core/Geometry.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class ComparisonResult { Ascending = -1, Same = 0, Descending = 1 };

// The user's calendar, from the current locale (which may name a calendar, "th_TH@calendar=buddhist")
// and the current time zone (see Locale and TimeZone).
class Calendar {
public:
    // The calendar of the user's settings as they are now.
    static std::shared_ptr<Calendar> currentCalendar();
    // A calendar that follows later changes of the user's locale and time zone by itself.
    static std::shared_ptr<Calendar> autoupdatingCurrentCalendar();
    // The Gregorian calendar, whatever the user's, in a time zone (the current one when none is named): for
    // dates that are always written the Gregorian way, such as ISO 8601's.
    static std::shared_ptr<Calendar> gregorianCalendar(const std::optional<std::string>& timeZoneName = std::nullopt);
    ~Calendar();

    DateComponents components(CalendarUnits units, Date date) const;
    int component(CalendarUnit unit, Date date) const;
    // Resolves out-of-range values leniently: month 0 is December of the year before, month 13 January
    // of the next, a day past the month's end carries into the next month. Missing time fields are 0.
    std::optional<Date> dateFromComponents(const DateComponents& components) const;
    // The start of the day `value` days (unit Day) or months (unit Month) after the day of `date`, counted in
    // this calendar. Months step as the calendar does, through leap months (Adar I, a Chinese leap month) and a
    // thirteenth month, across years and eras; the day of the month then carries on as far as it went, a day
    // past the end of the month reached into the next (31 January to 3 March), except in a month of a few days
    // (the Coptic and Ethiopian thirteenth), which any later day would step over: there it is the last day.
    std::optional<Date> startOfDayByAdding(CalendarUnit unit, int value, Date date) const;
    // The range of `smaller` within `larger` containing date: the days of a month are {1, length}.
    Range rangeOfUnit(CalendarUnit smaller, CalendarUnit larger, Date date) const;
    ComparisonResult compareDate(Date a, Date b, CalendarUnit granularity) const;
    bool isDateInToday(Date date) const;
    bool isDateInTomorrow(Date date) const;
    bool isDateInSameDayAsDate(Date a, Date b) const;

    // The weekday that begins a week where the user lives, 1 (Sunday) to 7 (Saturday): Monday in Germany,
    // Saturday in Egypt. Weeks of the year count by the same rules.
    int firstWeekday() const;
    // The names of the calendar's own months and weekdays, in the user's language.
    std::vector<std::string> shortMonthSymbols() const;
    std::vector<std::string> weekdaySymbols() const;
    std::vector<std::string> veryShortWeekdaySymbols() const;
    // A day or week number in the digits of the locale's numbering system: "١٥" in Egypt, "۱۵" in Iran,
    // "15" where the locale writes Latin digits.
    std::string localizedNumber(int number) const;

    struct Impl;

private:
    explicit Calendar(std::unique_ptr<Impl> impl);
    // ICU's own arithmetic: `value` units later; a day past the new month's end becomes its last day.
    std::optional<Date> dateByAddingUnit(CalendarUnit unit, int value, Date date) const;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform

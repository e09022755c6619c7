/*
 * Builds the date and time texts of an event from small formatting helpers, each call using a
 * fresh formatter. Text meant for the user comes from locale templates, while fixed digit patterns
 * serve to compare the clocks of two zones. Passing no zone means the user's own.
 */
#include "EventTimes.h"

#include <platform/core/LocalizedString.h>
#include <platform/time/Calendar.h>
#include <platform/time/DateFormatter.h>

#include <optional>

using namespace platform;

namespace {

constexpr const char* rangeDash = " \u2013 ";
constexpr const char* separator = " \u00B7 ";

std::string format(Date date, const char* dateTemplate, const std::optional<std::string>& zone = std::nullopt)
{
    DateFormatter formatter;
    formatter.setLocalizedDateFormatFromTemplate(dateTemplate);
    formatter.setTimeZone(zone);
    return formatter.stringFromDate(date);
}

std::string formatPattern(Date date, const char* pattern, const std::optional<std::string>& zone = std::nullopt)
{
    DateFormatter formatter;
    formatter.setDateFormat(std::string(pattern));
    formatter.setTimeZone(zone);
    return formatter.stringFromDate(date);
}

// The last instant an event covers: all-day events end at the midnight after their last day.
Date lastMoment(const Event& event)
{
    // An end at or before the start counts as no length, so no range ever runs backwards.
    if (event.endDate() <= event.startDate())
        return event.startDate();
    // An all-day event from March 7, 0:00 to March 8, 0:00 ends at 23:59:59 on March 7 here, and
    // so counts as one day.
    return event.isAllDay() ? event.endDate().dateByAddingTimeInterval(-1) : event.endDate();
}

std::string times(const Event& event, const std::optional<std::string>& zone)
{
    // In the template, "j" stands for the hour in the locale's own 12 or 24 hour form.
    const std::string start = format(event.startDate(), "jmm", zone);
    if (event.endDate() <= event.startDate())
        return start;
    return start + rangeDash + format(event.endDate(), "jmm", zone);
}

} // namespace

std::string EventTimes::when(const Event& event)
{
    auto calendar = Calendar::currentCalendar();
    const Date start = event.startDate();
    const Date last = lastMoment(event);
    const bool oneDay = calendar->isDateInSameDayAsDate(start, last);
    if (event.isAllDay()) {
        std::string days
            = oneDay ? format(start, "EEEMMMdy") : format(start, "EEEMMMd") + rangeDash + format(last, "EEEMMMdy");
        return platform::localizedString("All day") + separator + days;
    }
    if (oneDay)
        return format(start, "EEEMMMdy") + ", " + times(event, std::nullopt);
    return format(start, "EEEMMMdjmm") + rangeDash + format(last, "EEEMMMdjmm");
}

std::string EventTimes::zoneWhen(const Event& event)
{
    const std::string& zone = event.timeZoneName();
    if (zone.empty() || event.isAllDay())
        return {};
    const char* clock = "yyyyMMddHHmm";
    // Clocks are compared, not zone names, so two zones that agree add no text. The end is checked
    // as well, because the zones can change their offsets at different moments during the event.
    // For 9:00 against 10:00 the strings end in "0900" and "1000" and differ.
    if (formatPattern(event.startDate(), clock, zone) == formatPattern(event.startDate(), clock)
        && formatPattern(event.endDate(), clock, zone) == formatPattern(event.endDate(), clock))
        return {};
    std::string text = times(event, zone);
    // The other zone's day, where it is not the user's.
    if (formatPattern(event.startDate(), "yyyyMMdd", zone) != formatPattern(event.startDate(), "yyyyMMdd"))
        text = format(event.startDate(), "EEEMMMd", zone) + ", " + text;
    // "VVV" writes the zone's example city, such as New York.
    return "(" + text + " " + formatPattern(event.startDate(), "VVV", zone) + ")";
}

std::string EventTimes::timeRange(const Event& event)
{
    return event.isAllDay() ? platform::localizedString("All day") : times(event, std::nullopt);
}

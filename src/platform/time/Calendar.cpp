#include "Calendar.h"

#include "TimeZone.h"
#include <platform/core/FaultLine.h>
#include <platform/core/Locale.h>
#include <platform/time/icu/IcuBridge.h>

#include <unicode/calendar.h>
#include <unicode/dtfmtsym.h>
#include <unicode/numfmt.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace platform {

namespace {

    // The date-format symbols of each locale and calendar, shared by the calendars that use them.
    std::map<std::string, std::shared_ptr<const icu::DateFormatSymbols>> sharedSymbols;
    constexpr std::size_t sharedSymbolsLimit = 16;
    // Shorter than any month but the thirteenth of the Coptic and Ethiopian years, of five or six days.
    constexpr int shortestWholeMonth = 28;

    enum class Updating { Snapshot, Automatic };

} // namespace

struct Calendar::Impl {
    // Built at once: a snapshot holds the settings of the moment it was made.
    explicit Impl(Updating updating, std::optional<std::string> fixedLocale = std::nullopt,
        std::optional<std::string> fixedZone = std::nullopt)
        : updating(updating)
        , fixedLocale(std::move(fixedLocale))
        , fixedZone(std::move(fixedZone))
    {
        build();
    }

    icu::Calendar& current();
    const icu::DateFormatSymbols& symbols();
    // Points the calendar at a date; false when ICU cannot represent it.
    bool setDate(Date date);

    Updating updating;
    // A calendar of its own kind rather than the user's: its locale (naming the calendar) and zone.
    std::optional<std::string> fixedLocale;
    std::optional<std::string> fixedZone;
    unsigned long generation = 0;
    icu::Locale locale;
    std::unique_ptr<icu::Calendar> calendar;
    std::shared_ptr<const icu::DateFormatSymbols> dateFormatSymbols;
    std::unique_ptr<icu::NumberFormat> numberFormat;

private:
    void build();
};

namespace {
    UCalendarDateFields fieldOf(CalendarUnit unit)
    {
        switch (unit) {
        case CalendarUnit::Era:
            return UCAL_ERA;
        case CalendarUnit::Year:
            return UCAL_YEAR;
        case CalendarUnit::Month:
            return UCAL_MONTH;
        case CalendarUnit::Day:
            return UCAL_DATE;
        case CalendarUnit::Hour:
            return UCAL_HOUR_OF_DAY;
        case CalendarUnit::Minute:
            return UCAL_MINUTE;
        case CalendarUnit::Second:
            return UCAL_SECOND;
        case CalendarUnit::Weekday:
            return UCAL_DAY_OF_WEEK;
        case CalendarUnit::WeekOfYear:
            return UCAL_WEEK_OF_YEAR;
        }
        return UCAL_DATE;
    }

    // ICU counts months from 0; we count them from 1, as every other field does.
    int offsetOf(CalendarUnit unit) { return unit == CalendarUnit::Month ? 1 : 0; }

    std::optional<int> fieldValue(icu::Calendar& calendar, CalendarUnit unit)
    {
        UErrorCode status = U_ZERO_ERROR;
        int value = calendar.get(fieldOf(unit), status);
        if (U_FAILURE(status))
            return std::nullopt;
        return value + offsetOf(unit);
    }

    // The unit that `unit` counts within, for the ranges that are plain (days of a month, months of a year, ...).
    std::optional<CalendarUnit> containerOf(CalendarUnit unit)
    {
        switch (unit) {
        case CalendarUnit::Month:
            return CalendarUnit::Year;
        case CalendarUnit::Day:
            return CalendarUnit::Month;
        case CalendarUnit::Hour:
            return CalendarUnit::Day;
        case CalendarUnit::Minute:
            return CalendarUnit::Hour;
        case CalendarUnit::Second:
            return CalendarUnit::Minute;
        default:
            return std::nullopt;
        }
    }

    // The fields that order dates, largest first. The extended year keeps counting across eras (1 BC is 0),
    // and a leap month follows the month whose number it shares.
    constexpr std::array orderingFields { UCAL_EXTENDED_YEAR, UCAL_MONTH, UCAL_IS_LEAP_MONTH, UCAL_DATE,
        UCAL_HOUR_OF_DAY, UCAL_MINUTE, UCAL_SECOND };

    std::size_t orderingFieldCount(CalendarUnit granularity)
    {
        switch (granularity) {
        case CalendarUnit::Year:
            return 1;
        case CalendarUnit::Month:
            return 3;
        case CalendarUnit::Era:
            return 1;
        case CalendarUnit::Day:
        case CalendarUnit::Weekday:
        case CalendarUnit::WeekOfYear:
            return 4;
        case CalendarUnit::Hour:
            return 5;
        case CalendarUnit::Minute:
            return 6;
        case CalendarUnit::Second:
            return 7;
        }
        return 4;
    }

    std::vector<std::string> texts(const icu::UnicodeString* symbols, int32_t count, int32_t first)
    {
        std::vector<std::string> result;
        for (int32_t index = first; index < count; ++index)
            result.push_back(IcuBridge::utf8(symbols[index]));
        return result;
    }
}

icu::Calendar& Calendar::Impl::current()
{
    if (updating == Updating::Automatic && generation != Locale::settingsGeneration())
        build();
    return *calendar;
}

void Calendar::Impl::build()
{
    generation = Locale::settingsGeneration();
    // The locale may name the calendar ("@calendar=buddhist"); ICU picks it from there.
    locale = IcuBridge::locale(fixedLocale.value_or(Locale::currentLocaleIdentifier()));
    UErrorCode status = U_ZERO_ERROR;
    auto zone = IcuBridge::timeZone(fixedZone.value_or(TimeZone::currentTimeZoneName()));
    calendar.reset(icu::Calendar::createInstance(zone.release(), locale, status));
    if (U_FAILURE(status) || !calendar) {
        reportFault(
            std::string("ICU has no calendar for the locale ") + locale.getName() + "; using the Gregorian calendar");
        locale = icu::Locale::getRoot();
        status = U_ZERO_ERROR;
        calendar.reset(icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), locale, status));
        if (!calendar)
            std::abort();
    }
    calendar->setLenient(true);
    dateFormatSymbols.reset();
    status = U_ZERO_ERROR;
    numberFormat.reset(icu::NumberFormat::createInstance(locale, status));
    if (U_FAILURE(status))
        numberFormat.reset();
    else
        numberFormat->setGroupingUsed(false);
}

const icu::DateFormatSymbols& Calendar::Impl::symbols()
{
    current();
    if (!dateFormatSymbols) {
        // The names of the calendar's own months: Mehr in the Persian calendar, not October. Read once per
        // locale, calendar and settings, for every calendar of the program (each events list has its own).
        std::string key = std::to_string(generation);
        key.append(1, '\0').append(locale.getName()).append(1, '\0').append(calendar->getType());
        if (!sharedSymbols.contains(key) && sharedSymbols.size() >= sharedSymbolsLimit)
            std::erase_if(sharedSymbols, [](const auto& entry) { return entry.second.use_count() <= 1; });
        std::shared_ptr<const icu::DateFormatSymbols>& known = sharedSymbols[key];
        if (!known) {
            UErrorCode status = U_ZERO_ERROR;
            known = std::make_shared<const icu::DateFormatSymbols>(locale, calendar->getType(), status);
        }
        dateFormatSymbols = known;
    }
    return *dateFormatSymbols;
}

bool Calendar::Impl::setDate(Date date)
{
    UErrorCode status = U_ZERO_ERROR;
    current().setTime(IcuBridge::udate(date), status);
    return U_SUCCESS(status);
}

Calendar::Calendar(std::unique_ptr<Impl> impl)
    : impl_(std::move(impl))
{
}

Calendar::~Calendar() = default;

std::shared_ptr<Calendar> Calendar::currentCalendar()
{
    return std::shared_ptr<Calendar>(new Calendar(std::make_unique<Impl>(Updating::Snapshot)));
}

std::shared_ptr<Calendar> Calendar::autoupdatingCurrentCalendar()
{
    return std::shared_ptr<Calendar>(new Calendar(std::make_unique<Impl>(Updating::Automatic)));
}

std::shared_ptr<Calendar> Calendar::gregorianCalendar(const std::optional<std::string>& timeZoneName)
{
    return std::shared_ptr<Calendar>(
        new Calendar(std::make_unique<Impl>(Updating::Snapshot, "en_US_POSIX@calendar=gregorian", timeZoneName)));
}

DateComponents Calendar::components(CalendarUnits units, Date date) const
{
    DateComponents result;
    if (!impl_->setDate(date))
        return result;
    auto& calendar = *impl_->calendar;
    auto take = [&](CalendarUnit unit, std::optional<int>& field) {
        if (containsUnit(units, unit))
            field = fieldValue(calendar, unit);
    };
    take(CalendarUnit::Year, result.year);
    take(CalendarUnit::Month, result.month);
    take(CalendarUnit::Day, result.day);
    take(CalendarUnit::Hour, result.hour);
    take(CalendarUnit::Minute, result.minute);
    take(CalendarUnit::Second, result.second);
    take(CalendarUnit::Weekday, result.weekday);
    take(CalendarUnit::Era, result.era);
    take(CalendarUnit::WeekOfYear, result.weekOfYear);
    if (containsUnit(units, CalendarUnit::Month)) {
        UErrorCode status = U_ZERO_ERROR;
        if (calendar.get(UCAL_IS_LEAP_MONTH, status) == 1 && U_SUCCESS(status))
            result.leapMonth = true;
    }
    return result;
}

int Calendar::component(CalendarUnit unit, Date date) const
{
    if (!impl_->setDate(date))
        return 0;
    return fieldValue(*impl_->calendar, unit).value_or(0);
}

// Fields left out take ICU's values for a cleared calendar: the time of day 0, and the year, month and day
// of 1970-01-01; without an era the year counts in the calendar's current era. A weekday or a week of the
// year is not used to find the date.
std::optional<Date> Calendar::dateFromComponents(const DateComponents& components) const
{
    auto& calendar = impl_->current();
    calendar.clear();
    auto put = [&](CalendarUnit unit, const std::optional<int>& value) {
        if (value)
            calendar.set(fieldOf(unit), *value - offsetOf(unit));
    };
    put(CalendarUnit::Era, components.era);
    put(CalendarUnit::Year, components.year);
    put(CalendarUnit::Month, components.month);
    put(CalendarUnit::Day, components.day);
    put(CalendarUnit::Hour, components.hour);
    put(CalendarUnit::Minute, components.minute);
    put(CalendarUnit::Second, components.second);
    if (components.leapMonth)
        calendar.set(UCAL_IS_LEAP_MONTH, *components.leapMonth ? 1 : 0);
    UErrorCode status = U_ZERO_ERROR;
    UDate milliseconds = calendar.getTime(status);
    if (U_FAILURE(status))
        return std::nullopt;
    return IcuBridge::date(milliseconds);
}

std::optional<Date> Calendar::dateByAddingUnit(CalendarUnit unit, int value, Date date) const
{
    if (!impl_->setDate(date))
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    impl_->calendar->add(fieldOf(unit), value, status);
    UDate result = impl_->calendar->getTime(status);
    if (U_FAILURE(status))
        return std::nullopt;
    return IcuBridge::date(result);
}

std::optional<Date> Calendar::startOfDayByAdding(CalendarUnit unit, int value, Date date) const
{
    DateComponents day
        = components(CalendarUnit::Era | CalendarUnit::Year | CalendarUnit::Month | CalendarUnit::Day, date);
    if (unit != CalendarUnit::Month) {
        day.day = day.day.value_or(1) + value;
        return dateFromComponents(day);
    }
    const int dayOfMonth = day.day.value_or(1);
    day.day = 1;
    std::optional<Date> first = dateFromComponents(day);
    std::optional<Date> target = first ? dateByAddingUnit(CalendarUnit::Month, value, *first) : std::nullopt;
    if (!target)
        return std::nullopt;
    const int length = static_cast<int>(rangeOfUnit(CalendarUnit::Day, CalendarUnit::Month, *target).length);
    const int carried = length < shortestWholeMonth ? std::min(dayOfMonth, length) : dayOfMonth;
    return dateByAddingUnit(CalendarUnit::Day, carried - 1, *target);
}

Range Calendar::rangeOfUnit(CalendarUnit smaller, CalendarUnit larger, Date date) const
{
    if (containerOf(smaller) != larger || !impl_->setDate(date))
        return { Range::notFound, 0 };
    auto& calendar = *impl_->calendar;
    UErrorCode status = U_ZERO_ERROR;
    int minimum = calendar.getActualMinimum(fieldOf(smaller), status);
    int maximum = calendar.getActualMaximum(fieldOf(smaller), status);
    if (smaller == CalendarUnit::Day) {
        // The last day is the one before the next month's first: ICU's actual maximum of the day is a month off
        // in the Chinese calendar (30, 30, 29 for months of 30, 29, 29 days in 2024).
        calendar.set(UCAL_DATE, 1);
        calendar.add(UCAL_MONTH, 1, status);
        calendar.add(UCAL_DATE, -1, status);
        maximum = calendar.get(UCAL_DATE, status);
    }
    if (U_FAILURE(status) || maximum < minimum)
        return { Range::notFound, 0 };
    return { static_cast<std::size_t>(minimum + offsetOf(smaller)), static_cast<std::size_t>(maximum - minimum + 1) };
}

ComparisonResult Calendar::compareDate(Date a, Date b, CalendarUnit granularity) const
{
    std::array<int, orderingFields.size()> fieldsOfA {}, fieldsOfB {};
    auto read = [&](Date date, auto& fields) -> bool {
        if (!impl_->setDate(date))
            return false;
        UErrorCode status = U_ZERO_ERROR;
        for (std::size_t index = 0; index < orderingFields.size(); ++index)
            fields[index] = impl_->calendar->get(orderingFields[index], status);
        return U_SUCCESS(status);
    };
    if (!read(a, fieldsOfA) || !read(b, fieldsOfB))
        return a < b ? ComparisonResult::Ascending : (b < a ? ComparisonResult::Descending : ComparisonResult::Same);
    for (std::size_t index = 0; index < orderingFieldCount(granularity); ++index) {
        if (fieldsOfA[index] != fieldsOfB[index])
            return fieldsOfA[index] < fieldsOfB[index] ? ComparisonResult::Ascending : ComparisonResult::Descending;
    }
    return ComparisonResult::Same;
}

bool Calendar::isDateInToday(Date date) const { return isDateInSameDayAsDate(date, Date::now()); }

bool Calendar::isDateInTomorrow(Date date) const
{
    // A calendar day later, not 24 hours: the two differ on the days that daylight saving begins or ends.
    std::optional<Date> tomorrow = dateByAddingUnit(CalendarUnit::Day, 1, Date::now());
    return tomorrow && isDateInSameDayAsDate(date, *tomorrow);
}

bool Calendar::isDateInSameDayAsDate(Date a, Date b) const
{
    return compareDate(a, b, CalendarUnit::Day) == ComparisonResult::Same;
}

int Calendar::firstWeekday() const
{
    UErrorCode status = U_ZERO_ERROR;
    int weekday = impl_->current().getFirstDayOfWeek(status);
    return U_SUCCESS(status) ? weekday : UCAL_SUNDAY;
}

std::vector<std::string> Calendar::shortMonthSymbols() const
{
    int32_t count = 0;
    auto symbols
        = impl_->symbols().getMonths(count, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::ABBREVIATED);
    return texts(symbols, count, 0);
}

// ICU's weekday lists are indexed by its weekday numbers, Sunday = 1; entry 0 is empty.
std::vector<std::string> Calendar::weekdaySymbols() const
{
    int32_t count = 0;
    auto symbols = impl_->symbols().getWeekdays(count, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::WIDE);
    return texts(symbols, count, UCAL_SUNDAY);
}

std::vector<std::string> Calendar::veryShortWeekdaySymbols() const
{
    int32_t count = 0;
    auto symbols = impl_->symbols().getWeekdays(count, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::NARROW);
    return texts(symbols, count, UCAL_SUNDAY);
}

std::string Calendar::localizedNumber(int number) const
{
    impl_->current();
    if (!impl_->numberFormat)
        return std::to_string(number);
    icu::UnicodeString text;
    impl_->numberFormat->format(static_cast<int32_t>(number), text);
    return IcuBridge::utf8(text);
}

} // namespace platform

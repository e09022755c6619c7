#include "IcsRecurrenceRule.h"

#include "IcsTime.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace platform {

namespace {

    using Iterator = std::unique_ptr<icalrecur_iterator, decltype(&icalrecur_iterator_free)>;

    Iterator makeIterator(const icalrecurrencetype& rule, const icaltimetype& dtstart)
    {
        return Iterator(icalrecur_iterator_new(rule, dtstart), &icalrecur_iterator_free);
    }

    bool hasValues(const short* values) { return values[0] != ICAL_RECURRENCE_ARRAY_MAX; }

    template <std::size_t size> bool contains(const short (&values)[size], auto predicate)
    {
        for (std::size_t i = 0; i < size && values[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
            if (predicate(values[i]))
                return true;
        }
        return false;
    }

    constexpr int longestMonth[13] = { 0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };

    bool monthAllowed(const icalrecurrencetype& rule, int month)
    {
        return !hasValues(rule.by_month)
            || contains(rule.by_month, [&](short value) { return icalrecurrencetype_month_month(value) == month; });
    }

    // Whether day `yearDay` (1-based, or negative from the end) of a leap or common year lies in an allowed month.
    bool yearDayInAllowedMonth(const icalrecurrencetype& rule, int yearDay, bool leap)
    {
        const int length = leap ? 366 : 365;
        const int day = yearDay > 0 ? yearDay : length + yearDay + 1;
        if (day < 1 || day > length)
            return false;
        int remaining = day;
        for (int month = 1; month <= 12; ++month) {
            const int days = month == 2 ? (leap ? 29 : 28) : longestMonth[month];
            if (remaining <= days)
                return monthAllowed(rule, month);
            remaining -= days;
        }
        return false;
    }

} // namespace

IcsRecurrenceRule::IcsRecurrenceRule(const icalrecurrencetype& rule, const icaltimetype& dtstart)
    : rule_(rule)
    , dtstart_(dtstart)
{
}

// libical finds the occurrences of a rule finer than a day by stepping through every second, minute or
// hour and testing the rule's parts. Where a part can leave a long gap between matches, that walk can
// take minutes; such rules are refused when the gap holds more steps than any sensible rule needs.
bool IcsRecurrenceRule::isTooDense(const icalrecurrencetype& rule)
{
    std::int64_t unit = 0;
    switch (rule.freq) {
    case ICAL_SECONDLY_RECURRENCE:
        unit = 1;
        break;
    case ICAL_MINUTELY_RECURRENCE:
        unit = 60;
        break;
    case ICAL_HOURLY_RECURRENCE:
        unit = 3600;
        break;
    default:
        return false;
    }
    std::int64_t gap = 0;
    if (rule.freq == ICAL_SECONDLY_RECURRENCE && hasValues(rule.by_second))
        gap = 60;
    if (rule.freq != ICAL_HOURLY_RECURRENCE && hasValues(rule.by_minute))
        gap = 3600;
    if (hasValues(rule.by_hour))
        gap = IcsTime::secondsPerDay;
    if (hasValues(rule.by_day))
        gap = 7 * IcsTime::secondsPerDay;
    if (hasValues(rule.by_month_day))
        gap = 62 * IcsTime::secondsPerDay;
    if (hasValues(rule.by_month) || hasValues(rule.by_year_day) || hasValues(rule.by_week_no))
        gap = 4 * 366 * IcsTime::secondsPerDay;
    if (hasValues(rule.by_set_pos))
        gap = std::max<std::int64_t>(gap, 3600);
    const std::int64_t step = unit * std::max<short>(rule.interval, 1);
    return gap / step > 20000;
}

// Rules whose month days or year days fall in none of their months: libical walks them to its last year
// before it gives up.
bool IcsRecurrenceRule::neverMatches(const icalrecurrencetype& rule)
{
    if (hasValues(rule.by_month_day) && hasValues(rule.by_month)) {
        const bool somewhere = contains(rule.by_month, [&](short month) {
            const int m = icalrecurrencetype_month_month(month);
            return m >= 1 && m <= 12
                && contains(rule.by_month_day, [&](short day) { return day != 0 && std::abs(day) <= longestMonth[m]; });
        });
        if (!somewhere)
            return true;
    }
    if (hasValues(rule.by_year_day) && hasValues(rule.by_month)) {
        const bool somewhere = contains(rule.by_year_day, [&](short day) {
            return yearDayInAllowedMonth(rule, day, false) || yearDayInAllowedMonth(rule, day, true);
        });
        if (!somewhere)
            return true;
    }
    return false;
}

std::optional<IcsRecurrenceRule> IcsRecurrenceRule::make(
    icalrecurrencetype rule, const icaltimetype& dtstart, long& budget, Verdict& verdict)
{
    verdict = Verdict::Usable;
    // The calendar scale belongs to the property that is about to be freed; only Gregorian rules are read.
    const bool gregorian = !rule.rscale || std::string_view(rule.rscale) == "GREGORIAN";
    rule.rscale = nullptr;
    if (rule.freq == ICAL_NO_RECURRENCE || !gregorian || neverMatches(rule)) {
        verdict = Verdict::NeverMatches;
        return std::nullopt;
    }
    if (isTooDense(rule)) {
        verdict = Verdict::TooDense;
        return std::nullopt;
    }
    if (rule.count <= 0)
        return IcsRecurrenceRule(rule, dtstart);

    Iterator iterator = makeIterator(rule, dtstart);
    if (!iterator) {
        verdict = Verdict::NeverMatches;
        return std::nullopt;
    }
    icaltimetype last = icaltime_null_time();
    int seen = 0;
    const int wanted = std::min(rule.count, countLimit);
    while (seen < wanted && budget > 0) {
        icaltimetype next = icalrecur_iterator_next(iterator.get());
        if (icaltime_is_null_time(next))
            break;
        last = next;
        ++seen;
        --budget;
    }
    if (seen == 0) {
        verdict = Verdict::NeverMatches;
        return std::nullopt;
    }
    if (seen < rule.count && (seen == countLimit || budget <= 0))
        verdict = Verdict::Cut;
    last.zone = dtstart.zone;
    rule.count = 0;
    rule.until = last;
    return IcsRecurrenceRule(rule, dtstart);
}

std::optional<std::int64_t> IcsRecurrenceRule::lastWallSeconds() const
{
    if (icaltime_is_null_time(rule_.until))
        return std::nullopt;
    icaltimetype until = rule_.until;
    // An UNTIL in UTC ends a rule whose times are read in the event's zone.
    if (icaltime_is_utc(until) && dtstart_.zone && !until.is_date)
        return IcsTime::wallSecondsOfInstant(IcsTime::wallSeconds(until), dtstart_.zone);
    return IcsTime::wallSeconds(until);
}

// libical starts an iterator only at the step it is given: a rule finer than a day is started on a step
// of its own interval counted from DTSTART, and every rule one whole period before the reading, so that
// nothing that falls at or after the reading is skipped.
std::int64_t IcsRecurrenceRule::iteratorStart(std::int64_t from) const
{
    const std::int64_t first = IcsTime::wallSeconds(dtstart_);
    const std::int64_t interval = std::max<short>(rule_.interval, 1);
    std::int64_t period = 0;
    switch (rule_.freq) {
    case ICAL_SECONDLY_RECURRENCE:
        period = interval;
        break;
    case ICAL_MINUTELY_RECURRENCE:
        period = 60 * interval;
        break;
    case ICAL_HOURLY_RECURRENCE:
        period = 3600 * interval;
        break;
    case ICAL_DAILY_RECURRENCE:
        period = IcsTime::secondsPerDay * interval;
        break;
    case ICAL_WEEKLY_RECURRENCE:
        period = 7 * IcsTime::secondsPerDay * interval;
        break;
    case ICAL_MONTHLY_RECURRENCE:
        period = 31 * IcsTime::secondsPerDay * interval;
        break;
    default:
        period = 366 * IcsTime::secondsPerDay * interval;
        break;
    }
    const std::int64_t steps = (from - first) / period - 1;
    return steps > 0 ? first + steps * period : first;
}

void IcsRecurrenceRule::forEachFrom(std::int64_t from, const std::function<bool(const icaltimetype&)>& visit) const
{
    const std::optional<std::int64_t> last = lastWallSeconds();
    if (last && from > *last)
        return;
    Iterator iterator = makeIterator(rule_, dtstart_);
    if (!iterator)
        return;
    const std::int64_t start = iteratorStart(from);
    if (start > IcsTime::wallSeconds(dtstart_)) {
        icaltimetype startTime = IcsTime::wallTime(start, dtstart_.is_date);
        startTime.zone = dtstart_.zone;
        if (!icalrecur_iterator_set_start(iterator.get(), startTime))
            iterator = makeIterator(rule_, dtstart_);
    }
    for (int iterations = 0; iterator && iterations < iterationLimit; ++iterations) {
        icaltimetype next = icalrecur_iterator_next(iterator.get());
        if (icaltime_is_null_time(next) || !visit(next))
            break;
    }
}

} // namespace platform

#include "IcsRecurrenceRule.h"

#include "IcsTime.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <span>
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
    constexpr int monthLengths[] = { 28, 29, 30, 31 };
    constexpr int yearLengths[] = { 365, 366 };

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

    template <std::size_t size> int countOf(const short (&values)[size])
    {
        int count = 0;
        while (count < static_cast<int>(size) && values[count] != ICAL_RECURRENCE_ARRAY_MAX)
            ++count;
        return count;
    }

    // Whether a day of a month (1-based, or negative from the end) is that month day.
    bool isMonthDay(int day, int length, int monthDay)
    {
        return monthDay > 0 ? day == monthDay : day == length + monthDay + 1;
    }

    // Whether a weekday at a place (from the start, or negative from the end) of a month, or of a year when
    // inYear, can fall on a month day, in some month of some year.
    bool placeMeetsMonthDay(int place, int monthDay, bool inYear)
    {
        for (int length : inYear ? std::span<const int>(yearLengths) : std::span<const int>(monthLengths)) {
            const int first = place > 0 ? 7 * (place - 1) + 1 : length + 7 * place + 1;
            for (int day = std::max(first, 1); day <= std::min(first + 6, length); ++day) {
                if (!inYear) {
                    if (isMonthDay(day, length, monthDay))
                        return true;
                    continue;
                }
                int remaining = day;
                for (int month = 1; month <= 12; ++month) {
                    const int days = month == 2 ? (length == 366 ? 29 : 28) : longestMonth[month];
                    if (remaining <= days) {
                        if (isMonthDay(remaining, days, monthDay))
                            return true;
                        break;
                    }
                    remaining -= days;
                }
            }
        }
        return false;
    }

    // The most occurrences one period of the rule can hold, from its parts: BYSETPOS beyond it picks none.
    int largestSet(const icalrecurrencetype& rule)
    {
        const int weekdays = countOf(rule.by_day);
        const int monthDays = countOf(rule.by_month_day);
        const int months = hasValues(rule.by_month) ? countOf(rule.by_month) : 12;
        int days = 1;
        switch (rule.freq) {
        case ICAL_YEARLY_RECURRENCE:
            days = 366;
            if (monthDays > 0)
                days = std::min(days, months * monthDays);
            if (weekdays > 0)
                days = std::min(days, (hasValues(rule.by_month) ? 5 * months : 53) * weekdays);
            break;
        case ICAL_MONTHLY_RECURRENCE:
            days = 31;
            if (monthDays > 0)
                days = std::min(days, monthDays);
            if (weekdays > 0)
                days = std::min(days, 5 * weekdays);
            break;
        case ICAL_WEEKLY_RECURRENCE:
            days = weekdays > 0 ? std::min(7, weekdays) : 7;
            break;
        default:
            break;
        }
        const auto times = [](const short* values, int count) { return hasValues(values) ? count : 1; };
        int set = days;
        if (rule.freq != ICAL_HOURLY_RECURRENCE && rule.freq != ICAL_MINUTELY_RECURRENCE
            && rule.freq != ICAL_SECONDLY_RECURRENCE)
            set *= times(rule.by_hour, countOf(rule.by_hour));
        if (rule.freq != ICAL_MINUTELY_RECURRENCE && rule.freq != ICAL_SECONDLY_RECURRENCE)
            set *= times(rule.by_minute, countOf(rule.by_minute));
        if (rule.freq != ICAL_SECONDLY_RECURRENCE)
            set *= times(rule.by_second, countOf(rule.by_second));
        return set;
    }

    icaltimetype utcTime(std::int64_t instant)
    {
        icaltimetype time = IcsTime::wallTime(instant, false);
        time.zone = icaltimezone_get_utc_timezone();
        return time;
    }

} // namespace

IcsRecurrenceRule::IcsRecurrenceRule(const icalrecurrencetype& given, const icaltimetype& dtstart, bool inUtc)
    : dtstart_(dtstart)
    , zone_(dtstart.is_date ? nullptr : dtstart.zone)
    , inUtc_(inUtc)
{
    icalrecurrencetype rule = given;
    if (inUtc_) {
        dtstart_ = utcTime(IcsTime::instantOfWallSeconds(IcsTime::wallSeconds(dtstart), zone_));
        if (!icaltime_is_null_time(rule.until) && !icaltime_is_utc(rule.until))
            rule.until = utcTime(IcsTime::instantOfWallSeconds(IcsTime::wallSeconds(rule.until), zone_));
    } else if (zone_ && !isFinerThanDaily(rule)) {
        // Walked on the zone's clocks as plain readings: libical moves a reading that the zone skips to
        // after the gap and then keeps the moved time for the following days. A skipped reading becomes an
        // instant only in keyOf, for that occurrence alone.
        dtstart_.zone = nullptr;
        if (!icaltime_is_null_time(rule.until) && icaltime_is_utc(rule.until) && !rule.until.is_date)
            rule.until
                = IcsTime::wallTime(IcsTime::wallSecondsOfInstant(IcsTime::wallSeconds(rule.until), zone_), false);
    }
    keep(rule);
}

IcsRecurrenceRule::IcsRecurrenceRule(const IcsRecurrenceRule& other)
    : dtstart_(other.dtstart_)
    , zone_(other.zone_)
    , inUtc_(other.inUtc_)
    , freq_(other.freq_)
    , until_(other.until_)
    , interval_(other.interval_)
    , weekStart_(other.weekStart_)
    , skip_(other.skip_)
    , lists_(other.lists_)
    , quietFrom_(other.quietFrom_.load(std::memory_order_relaxed))
{
}

namespace {

    // Each BY list of a rule with its length.
    template <typename Rule, typename Visit> void forEachList(Rule& rule, const Visit& visit)
    {
        visit(rule.by_second, ICAL_BY_SECOND_SIZE);
        visit(rule.by_minute, ICAL_BY_MINUTE_SIZE);
        visit(rule.by_hour, ICAL_BY_HOUR_SIZE);
        visit(rule.by_day, ICAL_BY_DAY_SIZE);
        visit(rule.by_month_day, ICAL_BY_MONTHDAY_SIZE);
        visit(rule.by_year_day, ICAL_BY_YEARDAY_SIZE);
        visit(rule.by_week_no, ICAL_BY_WEEKNO_SIZE);
        visit(rule.by_month, ICAL_BY_MONTH_SIZE);
        visit(rule.by_set_pos, ICAL_BY_SETPOS_SIZE);
    }

} // namespace

void IcsRecurrenceRule::keep(const icalrecurrencetype& rule)
{
    freq_ = rule.freq;
    until_ = rule.until;
    interval_ = rule.interval;
    weekStart_ = rule.week_start;
    skip_ = rule.skip;
    lists_.clear();
    forEachList(rule, [this](const short* values, std::size_t size) {
        for (std::size_t i = 0; i < size && values[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
            lists_.push_back(values[i]);
        lists_.push_back(ICAL_RECURRENCE_ARRAY_MAX);
    });
    lists_.shrink_to_fit();
}

icalrecurrencetype IcsRecurrenceRule::rule() const
{
    icalrecurrencetype rule;
    icalrecurrencetype_clear(&rule);
    rule.freq = freq_;
    rule.until = until_;
    rule.interval = interval_;
    rule.week_start = weekStart_;
    rule.skip = skip_;
    auto kept = lists_.begin();
    forEachList(rule, [&kept](short* values, std::size_t size) {
        for (std::size_t i = 0; *kept != ICAL_RECURRENCE_ARRAY_MAX; ++kept, ++i) {
            if (i < size)
                values[i] = *kept;
        }
        ++kept;
    });
    return rule;
}

bool IcsRecurrenceRule::isFinerThanDaily(const icalrecurrencetype& rule)
{
    return rule.freq == ICAL_SECONDLY_RECURRENCE || rule.freq == ICAL_MINUTELY_RECURRENCE
        || rule.freq == ICAL_HOURLY_RECURRENCE;
}

bool IcsRecurrenceRule::hasParts(const icalrecurrencetype& rule)
{
    return hasValues(rule.by_second) || hasValues(rule.by_minute) || hasValues(rule.by_hour) || hasValues(rule.by_day)
        || hasValues(rule.by_month_day) || hasValues(rule.by_year_day) || hasValues(rule.by_week_no)
        || hasValues(rule.by_month) || hasValues(rule.by_set_pos);
}

// libical finds the occurrences of a rule finer than a day by stepping through every second, minute or
// hour and testing the rule's parts. Where a part can leave a long gap between matches, that walk can
// take minutes; such rules are refused when the gap holds more steps than any sensible rule needs.
bool IcsRecurrenceRule::isTooDense(const icalrecurrencetype& rule)
{
    if (!isFinerThanDaily(rule))
        return false;
    const std::int64_t unit
        = rule.freq == ICAL_SECONDLY_RECURRENCE ? 1 : (rule.freq == ICAL_MINUTELY_RECURRENCE ? 60 : 3600);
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
    // Only leap months ("1L"), which the Gregorian calendar has none of: libical looks for them for a second
    // or more (found by fuzzing).
    if (hasValues(rule.by_month) && !contains(rule.by_month, [](short month) {
            return !icalrecurrencetype_month_is_leap(month) && icalrecurrencetype_month_month(month) >= 1
                && icalrecurrencetype_month_month(month) <= 12;
        }))
        return true;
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
    // Weekdays at places no month or year has ("6MO", "-9SU"), or none of whose places meets a month day
    // ("1MO" on the 20th), or with a place in a rule that is neither monthly nor yearly, where libical
    // matches none: it looks for them for seconds before it gives up.
    if (hasValues(rule.by_day)) {
        const bool placed = rule.freq == ICAL_MONTHLY_RECURRENCE || rule.freq == ICAL_YEARLY_RECURRENCE;
        const int places = rule.freq == ICAL_YEARLY_RECURRENCE && !hasValues(rule.by_month) ? 53 : 5;
        const bool somewhere = contains(rule.by_day, [&](short day) {
            const int place = icalrecurrencetype_day_position(day);
            if (place == 0)
                return true;
            if (!placed || std::abs(place) > places)
                return false;
            return !hasValues(rule.by_month_day) || contains(rule.by_month_day, [&](short monthDay) {
                return placeMeetsMonthDay(place, monthDay, places == 53);
            });
        });
        if (!somewhere)
            return true;
    }
    if (hasValues(rule.by_set_pos)) {
        const int largest = largestSet(rule);
        if (!contains(rule.by_set_pos, [&](short position) { return position != 0 && std::abs(position) <= largest; }))
            return true;
    }
    return false;
}

bool IcsRecurrenceRule::suitsTimeZone(const icalrecurrencetype& rule)
{
    return rule.freq == ICAL_YEARLY_RECURRENCE && !neverMatches(rule);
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
    const bool inUtc = isFinerThanDaily(rule) && !hasParts(rule) && !dtstart.is_date && dtstart.zone;
    const int count = rule.count;
    rule.count = 0;
    IcsRecurrenceRule usable(rule, dtstart, inUtc);
    if (count <= 0)
        return usable;

    Iterator iterator = makeIterator(usable.rule(), usable.dtstart_);
    if (!iterator) {
        verdict = Verdict::NeverMatches;
        return std::nullopt;
    }
    icaltimetype last = icaltime_null_time();
    int seen = 0;
    const int wanted = std::min(count, countLimit);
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
    if (seen < count && (seen == countLimit || budget <= 0))
        verdict = Verdict::Cut;
    last.zone = usable.dtstart_.zone;
    usable.until_ = last;
    return usable;
}

std::int64_t IcsRecurrenceRule::keyOf(const icaltimetype& occurrence) const
{
    const std::int64_t wall = IcsTime::wallSeconds(occurrence);
    return inUtc_ || !zone_ ? wall : IcsTime::instantOfWallSeconds(wall, zone_);
}

icaltimetype IcsRecurrenceRule::timeOfKey(std::int64_t key) const
{
    if (inUtc_)
        return utcTime(key);
    icaltimetype time = IcsTime::wallTime(zone_ ? IcsTime::wallSecondsOfInstant(key, zone_) : key, dtstart_.is_date);
    time.zone = dtstart_.zone;
    return time;
}

std::optional<std::int64_t> IcsRecurrenceRule::lastKey() const
{
    if (icaltime_is_null_time(until_))
        return std::nullopt;
    // An UNTIL in UTC ends a rule whose times are read on the zone's clocks.
    if (icaltime_is_utc(until_) && !until_.is_date && (inUtc_ || zone_))
        return IcsTime::wallSeconds(until_);
    return keyOf(until_);
}

// The length of one step of the rule, or more: a month or a year is counted at its longest.
std::int64_t IcsRecurrenceRule::period() const
{
    const std::int64_t interval = std::max<short>(interval_, 1);
    switch (freq_) {
    case ICAL_SECONDLY_RECURRENCE:
        return interval;
    case ICAL_MINUTELY_RECURRENCE:
        return 60 * interval;
    case ICAL_HOURLY_RECURRENCE:
        return 3600 * interval;
    case ICAL_DAILY_RECURRENCE:
        return IcsTime::secondsPerDay * interval;
    case ICAL_WEEKLY_RECURRENCE:
        return 7 * IcsTime::secondsPerDay * interval;
    case ICAL_MONTHLY_RECURRENCE:
        return 31 * IcsTime::secondsPerDay * interval;
    default:
        return 366 * IcsTime::secondsPerDay * interval;
    }
}

// The iterator starts one period before `from`, so that nothing at or after it is skipped. libical's
// icalrecur_iterator_set_start loses the pace of rules finer than a day; those get an iterator whose
// DTSTART is one of their own steps instead, counted from the first start in absolute time (which is
// how libical walks them).
void IcsRecurrenceRule::forEachFrom(
    std::int64_t from, long& budget, const std::function<bool(std::int64_t key)>& visit) const
{
    const std::optional<std::int64_t> last = lastKey();
    if (last && from > *last)
        return;
    const std::int64_t first = keyOf(dtstart_);
    const std::int64_t steps = (from - first) / period() - 1;
    if (inUtc_) {
        // Plain steps of seconds, minutes or hours in absolute time: what libical would walk one at a time (and
        // slowly) is counted out here.
        for (std::int64_t step = std::max<std::int64_t>(steps, 0), iterations = 0;
             iterations < iterationLimit && budget > 0; ++step, ++iterations) {
            --budget;
            const std::int64_t key = first + step * period();
            if ((last && key > *last) || !visit(key))
                break;
        }
        return;
    }
    if (from >= quietFrom_.load(std::memory_order_relaxed))
        return;
    const icalrecurrencetype rule = this->rule();
    Iterator iterator = makeIterator(rule, dtstart_);
    if (steps > 0 && isFinerThanDaily(rule))
        iterator = makeIterator(rule, timeOfKey(first + steps * period()));
    else if (steps > 0 && iterator
        && !icalrecur_iterator_set_start(iterator.get(), timeOfKey(first + steps * period())))
        iterator = makeIterator(rule, dtstart_);
    bool found = false;
    for (int iterations = 0; iterator && iterations < iterationLimit && budget > 0; ++iterations) {
        --budget;
        const icaltimetype next = icalrecur_iterator_next(iterator.get());
        if (icaltime_is_null_time(next))
            break;
        found = true;
        if (!visit(keyOf(next)))
            break;
    }
    // libical may search a long time before it finds that no occurrence is left; once is enough.
    if (!found && (!iterator || budget > 0))
        noteQuietFrom(from);
}

void IcsRecurrenceRule::noteQuietFrom(std::int64_t from) const
{
    std::int64_t known = quietFrom_.load(std::memory_order_relaxed);
    while (from < known && !quietFrom_.compare_exchange_weak(known, from, std::memory_order_relaxed)) { }
}

} // namespace platform

#pragma once

#include <libical/ical.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace platform {

// One RRULE of an event, made safe to expand with libical's iterator: a COUNT is replaced by the last
// occurrence it allows, so that the iterator can start near any window; rules that libical would only
// walk second by second across long gaps, and rules whose parts can never meet, are refused.
//
// Occurrences are given as keys: instants for events in a zone, wall seconds for floating and all-day
// events. A rule finer than a day without BY parts keeps its pace in absolute time and is walked in UTC,
// where no reading is skipped or repeated; other rules are walked on the zone's clocks.
class IcsRecurrenceRule {
public:
    enum class Verdict { Usable, TooDense, NeverMatches, Cut };

    // The most occurrences a COUNT may claim; a longer rule ends after this many.
    static constexpr int countLimit = 10000;
    // The most occurrences one expansion looks at.
    static constexpr int iterationLimit = 20000;

    IcsRecurrenceRule(const IcsRecurrenceRule& other);

    // dtstart: the event's first start, with its zone (none for floating times). budget: iterations that
    // the file may still spend on COUNT rules, lowered by what this rule spends.
    static std::optional<IcsRecurrenceRule> make(
        icalrecurrencetype rule, const icaltimetype& dtstart, long& budget, Verdict& verdict);

    // Visits the keys of the occurrences in order, starting somewhat before `from`, until visit returns
    // false, the iteration limit is reached or the budget (of iterations, lowered by what this spends) is
    // spent.
    void forEachFrom(std::int64_t from, long& budget, const std::function<bool(std::int64_t key)>& visit) const;

    // The key of the last occurrence; nullopt when the rule has no end.
    std::optional<std::int64_t> lastKey() const;
    // The length of one step of the rule, or more: a month or a year is counted at its longest.
    std::int64_t period() const;

    // Whether libical can expand the rule of a time zone's observance (which it walks itself, from the
    // observance's start up to the years asked for): changes of offset come yearly in every real zone.
    static bool suitsTimeZone(const icalrecurrencetype& rule);

private:
    IcsRecurrenceRule(const icalrecurrencetype& rule, const icaltimetype& dtstart, bool inUtc);

    static bool isTooDense(const icalrecurrencetype& rule);
    static bool neverMatches(const icalrecurrencetype& rule);
    static bool isFinerThanDaily(const icalrecurrencetype& rule);
    static bool hasParts(const icalrecurrencetype& rule);
    std::int64_t keyOf(const icaltimetype& occurrence) const;
    icaltimetype timeOfKey(std::int64_t key) const;

    void noteQuietFrom(std::int64_t from) const;

    // The rule as libical's iterator takes it, put together again from what is kept of it.
    icalrecurrencetype rule() const;
    void keep(const icalrecurrencetype& rule);

    // The first start as the iterator walks it: in UTC, or on the zone's clocks.
    icaltimetype dtstart_;
    // The event's zone, for turning readings into instants; none for floating and all-day events.
    const icaltimezone* zone_;
    bool inUtc_;
    // What is kept of the rule. libical's own form holds each BY list in an array of its longest length, 2.7 KB
    // a rule that is nearly all unused; the lists' values are kept one after the other instead, each list
    // ended by ICAL_RECURRENCE_ARRAY_MAX. Its COUNT is always replaced by UNTIL, and its calendar scale is
    // Gregorian.
    icalrecurrencetype_frequency freq_;
    icaltimetype until_;
    short interval_;
    icalrecurrencetype_weekday weekStart_;
    icalrecurrencetype_skip skip_;
    std::vector<short> lists_;
    // No occurrence is left from this key on, as an expansion found; the rule is shared by the threads that
    // expand it.
    mutable std::atomic<std::int64_t> quietFrom_ { std::numeric_limits<std::int64_t>::max() };
};

} // namespace platform

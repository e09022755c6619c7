#pragma once

#include <libical/ical.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace platform {

// One RRULE of an event, made safe to expand with libical's iterator: a COUNT is replaced by the last
// occurrence it allows, so the iterator can start near any window; rules that libical would only walk
// second by second across long gaps, and rules whose parts can never meet, are refused.
class IcsRecurrenceRule {
public:
    enum class Verdict { Usable, TooDense, NeverMatches, Cut };

    // The most occurrences a COUNT may claim; a longer rule ends after this many.
    static constexpr int countLimit = 10000;
    // The most occurrences one expansion looks at.
    static constexpr int iterationLimit = 20000;

    // dtstart: the event's first start, with its zone (none for floating times). budget: iterations that
    // the file may still spend on COUNT rules, lowered by what this rule spends.
    static std::optional<IcsRecurrenceRule> make(
        icalrecurrencetype rule, const icaltimetype& dtstart, long& budget, Verdict& verdict);

    // Visits the occurrences (readings in the event's zone) in order, starting somewhat before the reading
    // `from` (wall seconds), until visit returns false or the iteration limit is reached.
    void forEachFrom(std::int64_t from, const std::function<bool(const icaltimetype&)>& visit) const;

    // The reading of the last occurrence in wall seconds; nullopt when the rule has no end.
    std::optional<std::int64_t> lastWallSeconds() const;

private:
    IcsRecurrenceRule(const icalrecurrencetype& rule, const icaltimetype& dtstart);

    static bool isTooDense(const icalrecurrencetype& rule);
    static bool neverMatches(const icalrecurrencetype& rule);
    std::int64_t iteratorStart(std::int64_t from) const;

    icalrecurrencetype rule_;
    icaltimetype dtstart_;
};

} // namespace platform

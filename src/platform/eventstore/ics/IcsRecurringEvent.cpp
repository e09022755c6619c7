/*
 * Expands one repeating event into the occurrences that start in a window. The add, exclude and
 * replace methods fill plain lists, and seal() must run after the last of them: it sorts the lists
 * for the binary searches and derives the bounds and the largest shift that queries rely on.
 * occurrencesStartingIn() then widens the window, takes original starts from candidates(), drops
 * the excluded ones and lets occurrenceOf() apply moves and lengths. Starts are compared as keys:
 * instants for the Instant kind, wall seconds otherwise.
 */
#include "IcsRecurringEvent.h"

#include <algorithm>
#include <limits>

namespace platform {

namespace {

    // The most occurrences one expansion keeps; only absurd rules come near it.
    constexpr std::size_t occurrenceLimit = 5000;

    bool sortedContains(const std::vector<std::int64_t>& values, std::int64_t value)
    {
        return std::binary_search(values.begin(), values.end(), value);
    }

} // namespace

IcsRecurringEvent::IcsRecurringEvent(
    const icaltimetype& dtstart, IcsMoment::Kind kind, std::int64_t duration, std::uint32_t details)
    : dtstart_(dtstart)
    , kind_(kind)
    , duration_(std::max<std::int64_t>(duration, 0))
    , details_(details)
{
    if (kind_ != IcsMoment::Kind::Instant)
        dtstart_.zone = nullptr;
}

void IcsRecurringEvent::addRule(IcsRecurrenceRule rule) { rules_.push_back(std::move(rule)); }

void IcsRecurringEvent::addDate(std::int64_t key, std::optional<std::int64_t> duration)
{
    dates_.push_back({ key, duration });
}

void IcsRecurringEvent::excludeKey(std::int64_t key) { excludedKeys_.push_back(key); }

void IcsRecurringEvent::excludeDay(std::int64_t day) { excludedDays_.push_back(day); }

void IcsRecurringEvent::replaceKey(std::int64_t key) { replacedKeys_.push_back(key); }

void IcsRecurringEvent::addFutureChange(const FutureChange& change) { changes_.push_back(change); }

void IcsRecurringEvent::seal()
{
    std::sort(excludedKeys_.begin(), excludedKeys_.end());
    std::sort(excludedDays_.begin(), excludedDays_.end());
    std::sort(replacedKeys_.begin(), replacedKeys_.end());
    // The sort is stable so that of two changes with the same fromKey the one added later stays
    // last, which is the one occurrenceOf() picks.
    std::stable_sort(changes_.begin(), changes_.end(),
        [](const FutureChange& a, const FutureChange& b) { return a.fromKey < b.fromKey; });
    std::sort(dates_.begin(), dates_.end(), [](const ExtraDate& a, const ExtraDate& b) { return a.key < b.key; });

    longestDuration_ = duration_;
    for (const FutureChange& change : changes_) {
        longestDuration_ = std::max(longestDuration_, change.duration);
        largestShift_ = std::max(largestShift_, change.shift < 0 ? -change.shift : change.shift);
    }
    for (const ExtraDate& date : dates_)
        longestDuration_ = std::max(longestDuration_, date.duration.value_or(0));

    const std::int64_t first = keyOfWallSeconds(IcsTime::wallSeconds(dtstart_));
    std::int64_t lowKey = first;
    std::int64_t highKey = first;
    bool endless = false;
    for (const IcsRecurrenceRule& rule : rules_) {
        std::optional<std::int64_t> last = rule.lastKey();
        if (!last)
            endless = true;
        else
            highKey = std::max(highKey, *last);
    }
    if (!dates_.empty()) {
        lowKey = std::min(lowKey, dates_.front().key);
        highKey = std::max(highKey, dates_.back().key);
    }
    // A shift can move a start either way, and wall seconds need room for the unknown zone: a
    // floating event shifted by 3600 gets 3600 + 172800 = 176400 seconds on both sides.
    const std::int64_t slack = largestShift_ + (kind_ == IcsMoment::Kind::Instant ? 0 : IcsMoment::zoneSlack);
    earliest_ = lowKey - slack;
    // An endless rule takes the maximum as it is, since adding slack or a duration to it would
    // overflow.
    latest_ = endless ? std::numeric_limits<std::int64_t>::max() : highKey + slack + longestDuration_;
}

std::int64_t IcsRecurringEvent::keyOfWallSeconds(std::int64_t wallSeconds) const
{
    return kind_ == IcsMoment::Kind::Instant ? IcsTime::instantOfWallSeconds(wallSeconds, dtstart_.zone) : wallSeconds;
}

std::int64_t IcsRecurringEvent::wallSecondsOfKey(std::int64_t key) const
{
    return kind_ == IcsMoment::Kind::Instant ? IcsTime::wallSecondsOfInstant(key, dtstart_.zone) : key;
}

// Without rules the result is the largest 64-bit value, not zero.
std::int64_t IcsRecurringEvent::shortestPeriod() const
{
    std::int64_t shortest = std::numeric_limits<std::int64_t>::max();
    for (const IcsRecurrenceRule& rule : rules_)
        shortest = std::min(shortest, rule.period());
    return shortest;
}

// Keys are compared as original starts, before any shift. An excluded day is matched on the
// event's own clocks and removes every occurrence that starts on it.
bool IcsRecurringEvent::isExcluded(std::int64_t key) const
{
    if (sortedContains(excludedKeys_, key) || sortedContains(replacedKeys_, key))
        return true;
    return !excludedDays_.empty() && sortedContains(excludedDays_, IcsTime::dayOfWallSeconds(wallSecondsOfKey(key)));
}

// The original starts in [lowKey, highKey], from DTSTART, the rules and RDATE.
std::vector<IcsRecurringEvent::ExtraDate> IcsRecurringEvent::candidates(
    std::int64_t lowKey, std::int64_t highKey, long& budget) const
{
    std::vector<ExtraDate> found;
    const std::int64_t first = keyOfWallSeconds(IcsTime::wallSeconds(dtstart_));
    if (first >= lowKey && first <= highKey)
        found.push_back({ first, std::nullopt });
    // The rules share one budget, so what one spends is gone for the next. Each walk begins before
    // lowKey, hence the test for early keys, and can stop at the first key past highKey because
    // keys come in order.
    for (const IcsRecurrenceRule& rule : rules_) {
        rule.forEachFrom(lowKey, budget, [&](std::int64_t key) {
            if (key > highKey)
                return false;
            if (key >= lowKey)
                found.push_back({ key, std::nullopt });
            return found.size() < occurrenceLimit;
        });
    }
    auto firstDate = std::lower_bound(
        dates_.begin(), dates_.end(), lowKey, [](const ExtraDate& date, std::int64_t key) { return date.key < key; });
    for (auto date = firstDate; date != dates_.end() && date->key <= highKey; ++date)
        found.push_back(*date);
    // An RDATE that repeats a rule's occurrence keeps its own length.
    std::stable_sort(found.begin(), found.end(), [](const ExtraDate& a, const ExtraDate& b) {
        return a.key < b.key || (a.key == b.key && a.duration && !b.duration);
    });
    // unique() keeps the first of equal keys, so the sort above decides which entry survives. This
    // also merges DTSTART with the same start found by a rule.
    found.erase(
        std::unique(found.begin(), found.end(), [](const ExtraDate& a, const ExtraDate& b) { return a.key == b.key; }),
        found.end());
    // Dates are added without regard to the limit; cutting after the sort keeps the earliest
    // starts.
    if (found.size() > occurrenceLimit)
        found.resize(occurrenceLimit);
    return found;
}

IcsRecurringEvent::Occurrence IcsRecurringEvent::occurrenceOf(const ExtraDate& date) const
{
    std::int64_t shift = 0;
    std::int64_t duration = date.duration.value_or(duration_);
    std::uint32_t details = details_;
    // The last change at or before the key applies alone; changes do not add up. With changes from
    // keys 100 and 200, key 50 has none, 150 takes the first and 200 the second.
    auto change = std::upper_bound(changes_.begin(), changes_.end(), date.key,
        [](std::int64_t key, const FutureChange& candidate) { return key < candidate.fromKey; });
    if (change != changes_.begin()) {
        --change;
        shift = change->shift;
        duration = date.duration.value_or(change->duration);
        details = change->details;
    }
    if (kind_ == IcsMoment::Kind::Instant) {
        std::int64_t start = date.key;
        // The shift is added on the zone's clocks, so a 9:00 start moved by 3600 is at 10:00 on
        // either side of an offset change. The duration is added to the instant, as elapsed time.
        if (shift != 0)
            start = IcsTime::instantOfWallSeconds(
                IcsTime::wallSecondsOfInstant(date.key, dtstart_.zone) + shift, dtstart_.zone);
        return { start, start + duration, details };
    }
    const std::int64_t wall = date.key + shift;
    return { wall, wall + duration, details };
}

void IcsRecurringEvent::occurrencesStartingIn(
    std::int64_t low, std::int64_t high, long& budget, std::vector<Occurrence>& out) const
{
    // The bounds are instants while low and high may be wall seconds, so the early exit allows
    // zoneSlack both ways.
    if (high <= low || high + IcsMoment::zoneSlack <= earliest_ || low - IcsMoment::zoneSlack > latest_)
        return;
    // A moved occurrence starts up to the largest shift away from its key.
    for (const ExtraDate& date : candidates(low - largestShift_, high + largestShift_, budget)) {
        if (isExcluded(date.key))
            continue;
        const Occurrence occurrence = occurrenceOf(date);
        // The widened range also yields starts that end up outside. For [1000, 2000) and a shift
        // of 500, key 800 moves to 1300 and stays, key 1800 moves to 2300 and is dropped. Results
        // are appended in key order, which shifts can make differ from start order.
        if (occurrence.start >= low && occurrence.start < high)
            out.push_back(occurrence);
    }
}

} // namespace platform

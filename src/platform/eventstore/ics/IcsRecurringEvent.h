#pragma once

#include "IcsMoment.h"
#include "IcsRecurrenceRule.h"
#include "IcsWindow.h"

#include <libical/ical.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

// An event with RRULE or RDATE and the changes other components of its file make to it (overrides by
// RECURRENCE-ID, alone or with RANGE=THISANDFUTURE). Occurrences are identified by a key: the instant of
// their original start for events in a zone, its wall seconds for floating and all-day events. They are
// expanded for a span of keys at a time, by whoever keeps them; the event itself keeps none. Never changes
// once sealed, and may be read from any thread.
class IcsRecurringEvent {
public:
    // Start and end as keys: instants for events in a zone, wall seconds for floating and all-day ones.
    struct Occurrence {
        std::int64_t start;
        std::int64_t end;
        std::uint32_t details;
    };
    // From the occurrence with this key on: moved by shift wall seconds, with this length and details.
    struct FutureChange {
        std::int64_t fromKey;
        std::int64_t shift;
        std::int64_t duration;
        std::uint32_t details;
    };

    // dtstart carries the event's zone (none: floating or all-day). duration: exact seconds for events in a
    // zone, wall seconds otherwise.
    IcsRecurringEvent(const icaltimetype& dtstart, IcsMoment::Kind kind, std::int64_t duration, std::uint32_t details);
    IcsRecurringEvent(const IcsRecurringEvent&) = delete;
    IcsRecurringEvent& operator=(const IcsRecurringEvent&) = delete;

    void addRule(IcsRecurrenceRule rule);
    void addDate(std::int64_t key, std::optional<std::int64_t> duration);
    void excludeKey(std::int64_t key);
    // An EXDATE given as a day: every occurrence whose original start lies on that day (day number).
    void excludeDay(std::int64_t day);
    // An override replaces this occurrence; it is shown as an event of its own.
    void replaceKey(std::int64_t key);
    void addFutureChange(const FutureChange& change);
    // Called once after the last addition.
    void seal();

    IcsMoment::Kind kind() const { return kind_; }
    const icaltimezone* zone() const { return dtstart_.zone; }
    std::int64_t keyOfWallSeconds(std::int64_t wallSeconds) const;
    std::int64_t wallSecondsOfKey(std::int64_t key) const;
    // Bounds on the instants of every occurrence.
    std::int64_t earliestInstant() const { return earliest_; }
    std::int64_t latestInstant() const { return latest_; }

    // How far before its start key an occurrence may still be under way: its length and its shift.
    std::int64_t reach() const { return longestDuration_ + largestShift_; }
    // The shortest step of its rules, which tells how many occurrences a span of time holds at most.
    std::int64_t shortestPeriod() const;

    // Appends the occurrences whose start lies in [low, high), in the order of their original starts,
    // looking at no more candidates than the budget allows (lowered by what this spends). Cancelled
    // occurrences are the caller's to leave out.
    void occurrencesStartingIn(std::int64_t low, std::int64_t high, long& budget, std::vector<Occurrence>& out) const;

    // A file's own zones, which the event's times may name: they go with the event.
    void keepZones(std::shared_ptr<const void> zones) { zones_ = std::move(zones); }

private:
    struct ExtraDate {
        std::int64_t key;
        std::optional<std::int64_t> duration;
    };
    std::vector<ExtraDate> candidates(std::int64_t lowKey, std::int64_t highKey, long& budget) const;
    bool isExcluded(std::int64_t key) const;
    Occurrence occurrenceOf(const ExtraDate& date) const;

    std::shared_ptr<const void> zones_;
    icaltimetype dtstart_;
    IcsMoment::Kind kind_;
    std::int64_t duration_;
    std::uint32_t details_;
    std::vector<IcsRecurrenceRule> rules_;
    std::vector<ExtraDate> dates_;
    std::vector<std::int64_t> excludedKeys_;
    std::vector<std::int64_t> excludedDays_;
    std::vector<std::int64_t> replacedKeys_;
    std::vector<FutureChange> changes_;
    std::int64_t longestDuration_ = 0;
    std::int64_t largestShift_ = 0;
    std::int64_t earliest_ = 0;
    std::int64_t latest_ = 0;
};

} // namespace platform

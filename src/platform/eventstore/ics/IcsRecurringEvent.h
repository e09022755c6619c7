#pragma once

#include "IcsMoment.h"
#include "IcsRecurrenceRule.h"
#include "IcsWindow.h"

#include <libical/ical.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

namespace platform {

// An event with RRULE or RDATE and the changes other components of its file make to it (overrides by
// RECURRENCE-ID, alone or with RANGE=THISANDFUTURE). Occurrences are identified by a key: the instant of
// their original start for events in a zone, its wall seconds for floating and all-day events. They are
// expanded only for a span around the asked window and kept for the next fetch of a window inside it.
class IcsRecurringEvent {
public:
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

    // The occurrences that overlap the window, in the order of their original starts.
    void collect(const IcsWindow& window, const icaltimezone* userZone, std::vector<Occurrence>& out) const;

private:
    struct ExtraDate {
        std::int64_t key;
        std::optional<std::int64_t> duration;
    };
    struct Expansion {
        IcsWindow span;
        const icaltimezone* userZone = nullptr;
        bool valid = false;
        std::vector<Occurrence> occurrences;
    };

    Expansion expand(const IcsWindow& span, const icaltimezone* userZone) const;
    std::vector<ExtraDate> candidates(std::int64_t lowKey, std::int64_t highKey) const;
    bool isExcluded(std::int64_t key) const;
    Occurrence occurrenceOf(const ExtraDate& date, const icaltimezone* userZone) const;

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

    mutable std::mutex expansionMutex_;
    mutable Expansion expansion_;
};

} // namespace platform

#pragma once

#include "CalendarFolderScanner.h"
#include <platform/eventstore/CalendarSourceSnapshot.h>
#include <platform/eventstore/Event.h>
#include <platform/eventstore/EventCalendar.h>
#include <platform/eventstore/ics/IcsCalendarContents.h>
#include <platform/eventstore/ics/IcsWindow.h>

#include <libical/ical.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class EventCache;
class IcsEventSource;

// Calendars with their parsed files: of one calendar path's scan, or of a source of another kind. It never
// changes once built (recurring events keep their expansions behind a lock of their own); a newer reading
// builds a new one.
class CalendarSnapshot final : public CalendarSourceSnapshot {
public:
    static std::shared_ptr<const CalendarSnapshot> build(const CalendarFolderScanner::Scan& scan, EventCache& cache);
    // Of calendars that other sources (Evolution Data Server, subscriptions) have read, in this order.
    static std::shared_ptr<const CalendarSnapshot> withCalendars(const std::vector<IcsCalendarContents>& calendars);

    const std::vector<std::shared_ptr<const EventCalendar>>& calendars() const override { return calendars_; }
    void collectEvents(const EventPredicate& predicate, std::vector<std::shared_ptr<Event>>& events) const override;
    // The same for several snapshots at once, with the calendars of each that `shown` marks.
    static void collectEvents(const std::vector<std::shared_ptr<const CalendarSnapshot>>& parts,
        const std::vector<std::vector<bool>>& shown, const EventPredicate& predicate,
        std::vector<std::shared_ptr<Event>>& events);

    // Of each calendar, to tell one that two sources reach.
    const std::vector<std::pair<std::uint64_t, std::uint64_t>>& identities() const { return identities_; }
    // The same calendars with the same parsed files.
    bool sameAs(const CalendarSnapshot& other) const;

private:
    // Appends the occurrences that overlap the window, of the calendars that `wanted` marks, by calendar,
    // then file, then event, then start; order counts on over every occurrence appended.
    void collect(const IcsWindow& window, const std::vector<bool>& wanted, const icaltimezone* userZone,
        std::size_t& order, std::vector<std::shared_ptr<Event>>& events) const;

    // Parallel to calendars_: the readable files of each.
    std::vector<std::shared_ptr<const EventCalendar>> calendars_;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> identities_;
    std::vector<std::vector<std::shared_ptr<const IcsEventSource>>> sources_;
};

} // namespace platform

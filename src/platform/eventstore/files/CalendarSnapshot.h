#pragma once

#include "CalendarFolderScanner.h"
#include <platform/eventstore/Event.h>
#include <platform/eventstore/EventCalendar.h>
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

// The calendars of one source's scan with their parsed files. It never changes once built (recurring
// events keep their expansions behind a lock of their own); a newer scan builds a new one.
class CalendarSnapshot {
public:
    static std::shared_ptr<const CalendarSnapshot> build(const CalendarFolderScanner::Scan& scan, EventCache& cache);

    const std::vector<std::shared_ptr<const EventCalendar>>& calendars() const { return calendars_; }
    // Of each calendar, to tell one that two sources reach.
    const std::vector<std::pair<std::uint64_t, std::uint64_t>>& identities() const { return identities_; }
    // The same calendars with the same parsed files.
    bool sameAs(const CalendarSnapshot& other) const;

    // Appends the occurrences that overlap the window, of the calendars that `wanted` marks, by calendar,
    // then file, then event, then start; order counts on over every occurrence appended.
    void collect(const IcsWindow& window, const std::vector<bool>& wanted, const icaltimezone* userZone,
        std::size_t& order, std::vector<std::shared_ptr<Event>>& events) const;

private:
    // Parallel to calendars_: the readable files of each.
    std::vector<std::shared_ptr<const EventCalendar>> calendars_;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> identities_;
    std::vector<std::vector<std::shared_ptr<const IcsEventSource>>> sources_;
};

} // namespace platform

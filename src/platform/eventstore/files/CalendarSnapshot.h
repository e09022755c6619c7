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
#include <unordered_set>
#include <vector>

namespace platform {

class EventCache;
class IcsEventSource;

// The calendars of one scan with their parsed files. It never changes once built (recurring events keep
// their expansions behind a lock of their own); a newer scan builds a new one.
class CalendarSnapshot final : public CalendarSourceSnapshot {
public:
    static std::shared_ptr<const CalendarSnapshot> build(const CalendarFolderScanner::Scan& scan, EventCache& cache);
    // Of calendars that other sources (Evolution Data Server, subscriptions) have read, in this order.
    static std::shared_ptr<const CalendarSnapshot> withCalendars(const std::vector<IcsCalendarContents>& calendars);

    const std::vector<std::shared_ptr<const EventCalendar>>& calendars() const override { return calendars_; }
    void collectEvents(const EventPredicate& predicate, std::vector<std::shared_ptr<Event>>& events) const override;

    // The occurrences that overlap the window, by calendar (in scan order), then file, then event, then
    // start: the position is each event's order for equal start dates.
    std::vector<std::shared_ptr<Event>> events(const IcsWindow& window,
        const std::optional<std::vector<std::string>>& calendarIdentifiers, const icaltimezone* userZone) const;

    // Every calendar file of the scan, readable or not.
    const std::unordered_set<std::string>& filePaths() const { return filePaths_; }

private:
    // Parallel to calendars_: the readable files of each.
    std::vector<std::shared_ptr<const EventCalendar>> calendars_;
    std::vector<std::vector<std::shared_ptr<const IcsEventSource>>> sources_;
    std::unordered_set<std::string> filePaths_;
};

} // namespace platform

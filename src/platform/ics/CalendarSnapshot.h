#pragma once

#include "../Event.h"
#include "../EventCalendar.h"
#include "CalendarFolderScanner.h"
#include "IcsWindow.h"

#include <libical/ical.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace platform {

class EventCache;
class IcsEventSource;

// The calendars of one scan with their parsed files. A fetch reads it without locks: it never changes
// once built, and a newer scan builds a new one.
class CalendarSnapshot {
public:
    static std::shared_ptr<const CalendarSnapshot> build(const CalendarFolderScanner::Scan& scan, EventCache& cache);

    // The occurrences that overlap the window, by calendar (in scan order), then file, then event, then
    // start: the position is each event's order for equal start dates.
    std::vector<std::shared_ptr<Event>> events(const IcsWindow& window,
        const std::optional<std::vector<std::string>>& calendarIdentifiers, const icaltimezone* userZone) const;

    const std::vector<std::shared_ptr<const EventCalendar>>& calendars() const { return calendars_; }
    // Every calendar file of the scan, readable or not.
    const std::unordered_set<std::string>& filePaths() const { return filePaths_; }

private:
    struct Source {
        std::string path;
        std::shared_ptr<const IcsEventSource> events;
    };

    // Parallel to calendars_.
    std::vector<std::shared_ptr<const EventCalendar>> calendars_;
    std::vector<std::vector<Source>> sources_;
    std::unordered_set<std::string> filePaths_;
};

} // namespace platform

#pragma once

#include "Event.h"
#include "EventCalendar.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct EventPredicate;

// What one calendar source knows at one moment: its calendars and their events. It never changes once
// published, so the store reads it on the main thread while the source builds the next one elsewhere.
class CalendarSourceSnapshot {
public:
    virtual ~CalendarSourceSnapshot() = default;

    // Every calendar the source found, in the order it shows them.
    virtual const std::vector<std::shared_ptr<const EventCalendar>>& calendars() const = 0;
    // Appends the occurrences that overlap the predicate's window, of the calendars it names (all when it
    // names none). From memory only: no I/O, no wait, no lock that a reader of the source may hold.
    virtual void collectEvents(const EventPredicate& predicate, std::vector<std::shared_ptr<Event>>& events) const = 0;
};

} // namespace platform

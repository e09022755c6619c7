/*
 * Builds occurrences that carry their own record, and derives the identifier of an event.
 */
#include "Event.h"

#include <cstdio>

namespace platform {

// What a self-contained occurrence points into. Copies of the Event share it, so their raw
// pointers stay valid.
struct Event::Owned {
    std::string texts;
    std::vector<EventExtras> extras;
    EventRecord record;
    std::shared_ptr<const EventCalendar> calendar;
};

Event::Event(std::shared_ptr<const EventDetails> details, bool allDay, Date startDate, Date endDate,
    std::shared_ptr<const EventCalendar> calendar, std::size_t order)
    : allDay_(allDay)
    , startDate_(startDate)
    , endDate_(endDate)
    , order_(order)
{
    auto owned = std::make_shared<Owned>();
    owned->record = EventRecord::of(*details, false, owned->texts, owned->extras);
    // Only after of has finished appending, and on the heap object that no longer moves, since the
    // record keeps pointers into both containers.
    owned->record.attach(owned->texts, owned->extras);
    owned->calendar = std::move(calendar);
    record_ = &owned->record;
    calendar_ = &owned->calendar;
    owned_ = std::move(owned);
}

std::string Event::eventIdentifier() const
{
    if (!record_->uid().empty())
        return std::string(record_->uid());
    const std::shared_ptr<const EventCalendar>& calendar = *calendar_;
    // The calendar's digest seeds the event's, so equal events without UID in two calendars get
    // different identifiers.
    const std::uint64_t digest = EventDetails::digestOf(std::to_string(record_->contentDigest()),
        EventDetails::digestOf(calendar ? calendar->calendarIdentifier() : std::string()));
    // Sixteen hexadecimal digits and the terminating zero.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
    return text;
}

} // namespace platform

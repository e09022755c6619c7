#pragma once

#include "EventAlarm.h"
#include "EventCalendar.h"
#include "EventDetails.h"
#include "EventRecord.h"
#include <platform/core/Date.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// One occurrence of an event. Its texts are kept once, in the event's record, for all its occurrences. An
// occurrence that the store hands out lives as long as the pointer the store gave; its record and calendar
// belong to the store's snapshot that the pointer keeps.
class Event {
public:
    // An occurrence of an event of the store's: the record and the calendar outlive it.
    Event(const EventRecord& record, const std::shared_ptr<const EventCalendar>& calendar, bool allDay, Date startDate,
        Date endDate, std::size_t order)
        : record_(&record)
        , calendar_(&calendar)
        , allDay_(allDay)
        , startDate_(startDate)
        , endDate_(endDate)
        , order_(order)
    {
    }
    // An occurrence that keeps its own record, made from the event's details.
    Event(std::shared_ptr<const EventDetails> details, bool allDay, Date startDate, Date endDate,
        std::shared_ptr<const EventCalendar> calendar, std::size_t order);

    std::string title() const { return std::string(record_->title()); }
    // No value when the event has no location; an empty text when it has an empty one.
    std::optional<std::string> location() const
    {
        const auto location = record_->location();
        return location ? std::optional<std::string>(*location) : std::nullopt;
    }
    bool isAllDay() const { return allDay_; }
    Date startDate() const { return startDate_; }
    Date endDate() const { return endDate_; }
    const std::shared_ptr<const EventCalendar>& calendar() const { return *calendar_; }

    // The UID, the same for every occurrence and across restarts; for an event without one, a digest of
    // its calendar, start and title.
    std::string eventIdentifier() const;
    // DESCRIPTION as plain text; empty when there is none.
    std::string notes() const { return std::string(record_->notes()); }
    // URL; empty when there is none.
    std::string url() const { return std::string(record_->url()); }
    // The event's conference links: X-GOOGLE-CONFERENCE, then CONFERENCE.
    const std::vector<std::string>& conferenceURLs() const { return record_->conferenceURLs(); }
    // The organiser's common name, else the address; empty when there is none.
    std::string organizer() const { return std::string(record_->organizer()); }
    int attendeeCount() const { return record_->attendeeCount(); }
    // Reminders that show or sound.
    const std::vector<EventAlarm>& alarms() const { return record_->alarms(); }
    // The IANA name of the event's own zone; empty for floating, UTC and all-day events.
    const std::string& timeZoneName() const { return record_->timeZoneName(); }

    // Orders by start date; equal start dates keep the order of their calendars, files and events.
    int compareStartDateWithEvent(const Event& other) const
    {
        if (startDate_ != other.startDate_)
            return startDate_ < other.startDate_ ? -1 : 1;
        return order_ == other.order_ ? 0 : (order_ < other.order_ ? -1 : 1);
    }

private:
    struct Owned;

    const EventRecord* record_;
    const std::shared_ptr<const EventCalendar>* calendar_;
    // Only for an occurrence that keeps its own record.
    std::shared_ptr<const Owned> owned_;
    bool allDay_;
    Date startDate_;
    Date endDate_;
    std::size_t order_;
};

} // namespace platform

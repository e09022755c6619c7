#pragma once

#include "EventAlarm.h"
#include "EventCalendar.h"
#include "EventDetails.h"
#include <platform/core/Date.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// One occurrence of an event. Its texts are shared with the event's other occurrences.
class Event {
public:
    Event(std::shared_ptr<const EventDetails> details, bool allDay, Date startDate, Date endDate,
        std::shared_ptr<const EventCalendar> calendar, std::size_t order)
        : details_(std::move(details))
        , allDay_(allDay)
        , startDate_(startDate)
        , endDate_(endDate)
        , calendar_(std::move(calendar))
        , order_(order)
    {
    }

    const std::string& title() const { return details_->title; }
    // No value when the event has no location; an empty text when it has an empty one.
    const std::optional<std::string>& location() const { return details_->location; }
    bool isAllDay() const { return allDay_; }
    Date startDate() const { return startDate_; }
    Date endDate() const { return endDate_; }
    const std::shared_ptr<const EventCalendar>& calendar() const { return calendar_; }

    // The UID, the same for every occurrence and across restarts; for an event without one, a digest of
    // its calendar, start and title.
    std::string eventIdentifier() const;
    // DESCRIPTION as plain text; empty when there is none.
    const std::string& notes() const { return details_->notes; }
    // URL; empty when there is none.
    const std::string& url() const { return details_->url; }
    // The event's conference links: X-GOOGLE-CONFERENCE, then CONFERENCE.
    const std::vector<std::string>& conferenceURLs() const { return details_->conferenceURLs; }
    // The organiser's common name, else the address; empty when there is none.
    const std::string& organizer() const { return details_->organizer; }
    int attendeeCount() const { return details_->attendeeCount; }
    // Reminders that show or sound.
    const std::vector<EventAlarm>& alarms() const { return details_->alarms; }
    // The IANA name of the event's own zone; empty for floating, UTC and all-day events.
    const std::string& timeZoneName() const { return details_->timeZoneName; }

    // Orders by start date; equal start dates keep the order in which the store delivered them.
    int compareStartDateWithEvent(const Event& other) const
    {
        if (startDate_ != other.startDate_)
            return startDate_ < other.startDate_ ? -1 : 1;
        return order_ == other.order_ ? 0 : (order_ < other.order_ ? -1 : 1);
    }

private:
    std::shared_ptr<const EventDetails> details_;
    bool allDay_;
    Date startDate_;
    Date endDate_;
    std::shared_ptr<const EventCalendar> calendar_;
    std::size_t order_;
};

} // namespace platform

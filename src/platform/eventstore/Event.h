#pragma once

#include "EventCalendar.h"
#include <platform/core/Date.h>

#include <memory>
#include <optional>
#include <string>

namespace platform {

// One occurrence of an event.
class Event {
public:
    Event(std::string title, std::optional<std::string> location, bool allDay, Date startDate, Date endDate,
        std::shared_ptr<const EventCalendar> calendar, std::size_t order)
        : title_(std::move(title))
        , location_(std::move(location))
        , allDay_(allDay)
        , startDate_(startDate)
        , endDate_(endDate)
        , calendar_(std::move(calendar))
        , order_(order)
    {
    }

    const std::string& title() const { return title_; }
    // No value when the event has no location; an empty text when it has an empty one.
    const std::optional<std::string>& location() const { return location_; }
    bool isAllDay() const { return allDay_; }
    Date startDate() const { return startDate_; }
    Date endDate() const { return endDate_; }
    const std::shared_ptr<const EventCalendar>& calendar() const { return calendar_; }

    // Orders by start date; equal start dates keep the order in which the store delivered them.
    int compareStartDateWithEvent(const Event& other) const
    {
        if (startDate_ != other.startDate_)
            return startDate_ < other.startDate_ ? -1 : 1;
        return order_ == other.order_ ? 0 : (order_ < other.order_ ? -1 : 1);
    }

private:
    std::string title_;
    std::optional<std::string> location_;
    bool allDay_;
    Date startDate_;
    Date endDate_;
    std::shared_ptr<const EventCalendar> calendar_;
    std::size_t order_;
};

} // namespace platform

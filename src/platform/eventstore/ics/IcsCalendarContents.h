#pragma once

#include "IcsEventSource.h"
#include <platform/eventstore/EventCalendar.h>

#include <memory>
#include <vector>

namespace platform {

// A calendar with its parsed events, as a source of calendars other than the calendar folders hands it
// to the store.
struct IcsCalendarContents {
    std::shared_ptr<const EventCalendar> calendar;
    std::vector<std::shared_ptr<const IcsEventSource>> sources;
};

} // namespace platform

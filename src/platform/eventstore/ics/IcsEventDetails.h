#pragma once

#include <platform/eventstore/EventDetails.h>

#include <memory>

namespace platform {

// One VEVENT's details as its occurrences share them, and whether the event is cancelled.
struct IcsEventDetails {
    std::shared_ptr<const EventDetails> shown;
    bool cancelled = false;
};

} // namespace platform

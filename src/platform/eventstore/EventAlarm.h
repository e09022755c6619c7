#pragma once

#include <platform/core/Date.h>

#include <cstdint>

namespace platform {

// One reminder of an event (a VALARM that shows or sounds): when it is due, relative to the start or the
// end of each occurrence, or at one absolute instant.
struct EventAlarm {
    enum class Action : std::uint8_t { Display, Audio };
    enum class Anchor : std::uint8_t { Start, End, Absolute };

    Action action = Action::Display;
    Anchor anchor = Anchor::Start;
    // Start and End: seconds after the anchor, negative before it. Absolute: unused.
    std::int64_t offset = 0;
    // Absolute only.
    Date date;

    // When the alarm is due for an occurrence with these start and end dates.
    Date fireDate(Date startDate, Date endDate) const
    {
        switch (anchor) {
        case Anchor::Start:
            return startDate.dateByAddingTimeInterval(static_cast<double>(offset));
        case Anchor::End:
            return endDate.dateByAddingTimeInterval(static_cast<double>(offset));
        case Anchor::Absolute:
            break;
        }
        return date;
    }

    bool operator==(const EventAlarm&) const = default;
};

} // namespace platform

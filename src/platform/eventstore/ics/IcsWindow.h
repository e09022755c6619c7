#pragma once

#include <cstdint>

namespace platform {

// The span a fetch asks for, in Unix seconds: [start, end).
struct IcsWindow {
    std::int64_t start = 0;
    std::int64_t end = 0;

    // An event overlaps when it starts before the window ends and ends after the window starts; an event
    // without length (or with an end before its start) when it starts inside the window.
    bool overlaps(std::int64_t eventStart, std::int64_t eventEnd) const
    {
        if (eventEnd <= eventStart)
            return eventStart >= start && eventStart < end;
        return eventStart < end && eventEnd > start;
    }
};

} // namespace platform

#pragma once

#include <libical/ical.h>

#include <cstdint>
#include <optional>

namespace platform {

// A VTIMEZONE as a file gives it: whether it is complete enough to read times with, and the history that
// it leaves out.
class IcsZoneDefinition {
public:
    // True when it has at least one observance and each one has its start and both offsets. A definition
    // without them would read its times at whatever offset libical assumes for the missing parts.
    static bool isComplete(icalcomponent* vtimezone);

    // Adds the changes of the system's zone that come before the definition's first observance, so that an
    // instant before it is read as that zone reads it rather than with the first observance's offsets.
    static void addHistoryBefore(icalcomponent* vtimezone, icaltimezone* systemZone);

private:
    static bool isObservance(icalcomponent* component);
    // The instant (Unix seconds) at which an observance first comes into force.
    static std::int64_t beginningOf(icalcomponent* observance);
    static std::optional<std::int64_t> beginningOfDefinition(icalcomponent* vtimezone);
    // The observance cut to its changes before the instant, or nullptr when it has none.
    static icalcomponent* copyBefore(icalcomponent* observance, std::int64_t instant);
};

} // namespace platform

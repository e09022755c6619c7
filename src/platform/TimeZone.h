#pragma once

#include <optional>
#include <string>

namespace platform {

// The user's time zone: TZ when set, otherwise the system's.
class TimeZone {
public:
    static std::string currentTimeZoneName();
    // Replaces the zone (nullopt: TZ or the system's again). Counts as a settings change (Locale).
    static void overrideCurrentTimeZone(const std::optional<std::string>& name);
    // Reads the system's zone again, e.g. after the zone file or the time-date service changed.
    static void resetSystemTimeZone();
    static bool isKnownTimeZone(const std::string& name);
};

} // namespace platform

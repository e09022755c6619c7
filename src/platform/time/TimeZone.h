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
    // The IANA name of a zone as a calendar file names it: the name itself, one at the end of a longer identifier
    // ("/mozilla.org/20050126_1/America/New_York"), or the zone of a Windows name ("W. Europe Standard Time").
    // Empty when it names no known zone.
    static std::string ianaTimeZoneName(const std::string& identifier);

    // Where the system's zone is read from: the link /etc/localtime into the zone database, and the zone's name in
    // /etc/timezone. VELMORA_LOCALTIME names another link, with the name file "timezone" beside it, so that a test
    // can change the system's zone under a running program.
    static std::string systemZoneLinkPath();
    static std::string systemZoneNamePath();
};

} // namespace platform

#pragma once

#include <platform/core/Date.h>

#include <optional>
#include <string>
#include <vector>

namespace platform {

// What clocks of other places need of a zone: its place's name and how far it is from UTC.
class TimeZoneNames {
public:
    // ICU's exemplar location of the zone in a language ("Tokyo"; "東京" in Japanese; "Ho Chi Minh City" for
    // Asia/Saigon), by default the interface's; the zone's last part with spaces when ICU has none.
    static std::string exemplarCity(
        const std::string& zone, const std::optional<std::string>& localeIdentifier = std::nullopt);
    // The same for many zones at once (ICU's names are loaded once).
    static std::vector<std::string> exemplarCities(
        const std::vector<std::string>& zones, const std::optional<std::string>& localeIdentifier = std::nullopt);
    // The zone's distance from UTC at the instant, in seconds east, summer time included; also for a POSIX TZ
    // string. None for a name that is neither.
    static std::optional<int> secondsFromGMT(const std::string& zone, Date date);
    // The zones of places ("Europe/Berlin", not "EST5EDT" or "Etc/GMT+3"), in ICU's canonical names.
    static std::vector<std::string> knownPlaceZoneNames();
};

} // namespace platform

// Stand-in for the time-zone service until it is merged: TZ, else UTC. Delete this file when the real
// TimeZone lands.
#include <platform/TimeZone.h>

#include <cstdlib>

namespace platform {

namespace {
    std::optional<std::string> overridden;
}

std::string TimeZone::currentTimeZoneName()
{
    if (overridden)
        return *overridden;
    const char* tz = std::getenv("TZ");
    if (!tz || !*tz)
        return "UTC";
    return tz[0] == ':' ? tz + 1 : tz;
}

void TimeZone::overrideCurrentTimeZone(const std::optional<std::string>& name) { overridden = name; }

} // namespace platform

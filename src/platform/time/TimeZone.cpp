#include "TimeZone.h"

#include <platform/core/FaultLine.h>
#include <platform/core/FileSystem.h>
#include <platform/core/Locale.h>
#include <platform/time/PosixTimeZone.h>

#include <unicode/timezone.h>

#include <cstdlib>
#include <unistd.h>

namespace platform {

namespace {
    std::optional<std::string> overriddenName;
    std::string resolvedName;
    // The settings generation resolvedName belongs to; 0 is never a generation.
    unsigned long resolvedGeneration = 0;
    // The zone is resolved again at every settings change; a bad TZ is worth one line, not one per change.
    std::string reportedTz;

    // "/usr/share/zoneinfo/Europe/Berlin" or "../usr/share/zoneinfo/posix/Europe/Berlin" -> "Europe/Berlin".
    std::string zoneNameFromPath(const std::string& path)
    {
        auto found = path.rfind("zoneinfo/");
        if (found == std::string::npos)
            return path;
        std::string name = path.substr(found + 9);
        for (const char* prefix : { "posix/", "right/" }) {
            if (name.starts_with(prefix))
                return name.substr(std::char_traits<char>::length(prefix));
        }
        return name;
    }

    std::string systemZoneName()
    {
        char target[4096];
        auto length = readlink(TimeZone::systemZoneLinkPath().c_str(), target, sizeof target - 1);
        if (length > 0) {
            std::string name = zoneNameFromPath(std::string(target, static_cast<std::size_t>(length)));
            if (TimeZone::isKnownTimeZone(name))
                return name;
        }
        const std::string text = FileSystem::readFile(TimeZone::systemZoneNamePath(), 4096).text.value_or("");
        const std::string line = text.substr(0, text.find('\n'));
        if (TimeZone::isKnownTimeZone(line))
            return line;
        // A copied zone file rather than a link: ICU finds the zone whose data it matches, always in /etc/localtime.
        std::unique_ptr<icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
        std::string hostName;
        if (host) {
            icu::UnicodeString id;
            host->getID(id).toUTF8String(hostName);
        }
        return TimeZone::isKnownTimeZone(hostName) ? hostName : "UTC";
    }

    std::string resolveZoneName()
    {
        if (overriddenName)
            return *overriddenName;
        const char* tz = std::getenv("TZ");
        if (!tz || !*tz)
            return systemZoneName();
        // TZ may be ":America/New_York" or a path into the zone database.
        std::string value = tz[0] == ':' ? tz + 1 : tz;
        std::string name = value.starts_with('/') ? zoneNameFromPath(value) : value;
        if (TimeZone::isKnownTimeZone(name))
            return name;
        // "EST5EDT,M3.2.0,M11.1.0", "<+14>-14": the C library takes the rules from the string itself.
        if (PosixTimeZone::parse(value))
            return value;
        if (reportedTz != tz)
            reportFault(std::string("the time zone TZ=") + tz + " is unknown; using the system's time zone");
        reportedTz = tz;
        return systemZoneName();
    }
}

std::string TimeZone::currentTimeZoneName()
{
    if (resolvedGeneration != Locale::settingsGeneration()) {
        resolvedName = resolveZoneName();
        resolvedGeneration = Locale::settingsGeneration();
    }
    return resolvedName;
}

void TimeZone::overrideCurrentTimeZone(const std::optional<std::string>& name)
{
    overriddenName = name;
    Locale::noteSettingsChanged();
}

// The system's zone is read anew whenever the settings generation moves on.
void TimeZone::resetSystemTimeZone() { Locale::noteSettingsChanged(); }

std::string TimeZone::systemZoneLinkPath()
{
    const char* link = std::getenv("VELMORA_LOCALTIME");
    return link && link[0] == '/' ? link : "/etc/localtime";
}

std::string TimeZone::systemZoneNamePath()
{
    std::string link = systemZoneLinkPath();
    return link.substr(0, link.rfind('/') + 1) + "timezone";
}

bool TimeZone::isKnownTimeZone(const std::string& name)
{
    if (name.empty())
        return false;
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString canonical;
    UBool isSystemId = false;
    icu::TimeZone::getCanonicalID(icu::UnicodeString::fromUTF8(name), canonical, isSystemId, status);
    return U_SUCCESS(status) && isSystemId;
}

std::string TimeZone::ianaTimeZoneName(const std::string& identifier)
{
    for (std::size_t start = 0; start < identifier.size();) {
        std::string name = identifier.substr(start);
        if (isKnownTimeZone(name))
            return name;
        const std::size_t slash = identifier.find('/', start);
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString windows;
    icu::TimeZone::getIDForWindowsID(icu::UnicodeString::fromUTF8(identifier), nullptr, windows, status);
    std::string name;
    if (U_SUCCESS(status))
        windows.toUTF8String(name);
    return name;
}

} // namespace platform

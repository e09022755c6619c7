#include "IcsTimeZones.h"

namespace platform {

std::once_flag IcsTimeZones::libraryOnce_;
std::mutex IcsTimeZones::builtinMutex_;
std::map<std::string, icaltimezone*> IcsTimeZones::builtinZones_;

IcsTimeZones::~IcsTimeZones()
{
    for (auto& [name, zone] : own_)
        icaltimezone_free(zone, 1);
}

bool IcsTimeZones::addDefinition(icalcomponent* vtimezone)
{
    icaltimezone* zone = icaltimezone_new();
    if (!icaltimezone_set_component(zone, vtimezone)) {
        icaltimezone_free(zone, 1);
        icalcomponent_free(vtimezone);
        return false;
    }
    const char* tzid = icaltimezone_get_tzid(zone);
    if (!tzid || !*tzid) {
        icaltimezone_free(zone, 1);
        return false;
    }
    own_.emplace_back(tzid, zone);
    return true;
}

icaltimezone* IcsTimeZones::zoneNamed(const std::string& tzid) const
{
    for (const auto& [name, zone] : own_) {
        if (name == tzid)
            return zone;
    }
    return builtinZoneNamed(tzid);
}

void IcsTimeZones::prepareLibrary()
{
    // libical builds its zone table the first time it needs it (for a UTC time, for a zone name), but
    // publishes the table before filling it: another thread that reads it meanwhile reads a growing array.
    // Only a complete table is safe to share.
    std::call_once(libraryOnce_, [] { icaltimezone_get_utc_timezone(); });
}

icaltimezone* IcsTimeZones::builtinZoneNamed(const std::string& name)
{
    prepareLibrary();
    std::lock_guard lock(builtinMutex_);
    auto found = builtinZones_.find(name);
    if (found != builtinZones_.end())
        return found->second;
    icaltimezone* zone = name.empty() ? nullptr : icaltimezone_get_builtin_timezone(name.c_str());
    // libical reads a zone's rules at its first use and then replaces the zone's name in the table, which
    // the lookup above walks: read them here, under the lock, so that no later use changes the table.
    if (zone)
        icaltimezone_get_component(zone);
    // Names come from files: only so many are remembered.
    if (builtinZones_.size() < 1024)
        builtinZones_.emplace(name, zone);
    return zone;
}

} // namespace platform

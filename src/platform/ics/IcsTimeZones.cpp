#include "IcsTimeZones.h"

#include "IcsRecurrenceRule.h"
#include "LibicalLock.h"

namespace platform {

std::map<std::string, icaltimezone*> IcsTimeZones::builtinZones_;

IcsTimeZones::~IcsTimeZones()
{
    for (auto& [name, zone] : own_)
        icaltimezone_free(zone, 1);
}

bool IcsTimeZones::addDefinition(icalcomponent* vtimezone)
{
    if (!isExpandable(vtimezone)) {
        icalcomponent_free(vtimezone);
        return false;
    }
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

// libical walks the rules of a zone's observances itself whenever an offset is asked for; a rule that is
// not yearly (say, one change every second) would hold it there for hours.
bool IcsTimeZones::isExpandable(icalcomponent* vtimezone)
{
    for (icalcomponent* observance = icalcomponent_get_first_component(vtimezone, ICAL_ANY_COMPONENT); observance;
         observance = icalcomponent_get_next_component(vtimezone, ICAL_ANY_COMPONENT)) {
        for (icalproperty* rule = icalcomponent_get_first_property(observance, ICAL_RRULE_PROPERTY); rule;
             rule = icalcomponent_get_next_property(observance, ICAL_RRULE_PROPERTY)) {
            if (!IcsRecurrenceRule::suitsTimeZone(icalproperty_get_rrule(rule)))
                return false;
        }
    }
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

icaltimezone* IcsTimeZones::builtinZoneNamed(const std::string& name)
{
    LibicalLock::prepare();
    auto libical = LibicalLock::hold();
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

#include "IcsTimeZones.h"

namespace platform {

namespace {

    // A zone's observance changes the clocks a few times a year. libical works out every change from the
    // first one on, and keeps them, so a definition whose rule changes them every minute over centuries would
    // take all the time and memory there is; it is refused. Rules repeat, so their first changes show their
    // pace.
    constexpr int pacedChanges = 64;
    constexpr int shortestPaceYears = 16;

    bool changesAtAPlausiblePace(icalcomponent* observance)
    {
        icalproperty* start = icalcomponent_get_first_property(observance, ICAL_DTSTART_PROPERTY);
        const icaltimetype dtstart = start ? icalproperty_get_dtstart(start) : icaltime_null_time();
        for (icalproperty* rule = icalcomponent_get_first_property(observance, ICAL_RRULE_PROPERTY); rule;
             rule = icalcomponent_get_next_property(observance, ICAL_RRULE_PROPERTY)) {
            icalrecur_iterator* iterator = icalrecur_iterator_new(icalproperty_get_rrule(rule), dtstart);
            if (!iterator)
                continue;
            int count = 0;
            int firstYear = 0;
            int lastYear = 0;
            for (icaltimetype next = icalrecur_iterator_next(iterator);
                 !icaltime_is_null_time(next) && count < pacedChanges; next = icalrecur_iterator_next(iterator)) {
                if (count++ == 0)
                    firstYear = next.year;
                lastYear = next.year;
            }
            icalrecur_iterator_free(iterator);
            if (count == pacedChanges && lastYear - firstYear < shortestPaceYears)
                return false;
        }
        return true;
    }

} // namespace

std::mutex IcsTimeZones::builtinMutex_;
std::map<std::string, icaltimezone*> IcsTimeZones::builtinZones_;

IcsTimeZones::~IcsTimeZones()
{
    for (auto& [name, zone] : own_)
        icaltimezone_free(zone, 1);
}

bool IcsTimeZones::addDefinition(icalcomponent* vtimezone)
{
    for (icalcomponent* observance = icalcomponent_get_first_component(vtimezone, ICAL_ANY_COMPONENT); observance;
         observance = icalcomponent_get_next_component(vtimezone, ICAL_ANY_COMPONENT)) {
        if (!changesAtAPlausiblePace(observance)) {
            icalcomponent_free(vtimezone);
            return false;
        }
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
    std::lock_guard lock(builtinMutex_);
    auto found = builtinZones_.find(name);
    if (found != builtinZones_.end())
        return found->second;
    icaltimezone* zone = name.empty() ? nullptr : icaltimezone_get_builtin_timezone(name.c_str());
    // Names come from files: only so many are remembered.
    if (builtinZones_.size() < 1024)
        builtinZones_.emplace(name, zone);
    return zone;
}

} // namespace platform

#include "IcsTimeZones.h"

#include "IcsRecurrenceRule.h"
#include "IcsZoneDefinition.h"
#include "LibicalLock.h"

namespace platform {

namespace {

    // A yearly rule may still name every minute of its days (BYHOUR, BYMINUTE lists), and libical works out
    // and keeps every change from the first one on. Rules repeat, so their first changes show their pace: a
    // zone changes its clocks a few times a year.
    constexpr int pacedChanges = 64;
    constexpr int shortestPaceYears = 16;

    bool changesAtAPlausiblePace(const icalrecurrencetype& rule, const icaltimetype& dtstart)
    {
        icalrecur_iterator* iterator = icalrecur_iterator_new(rule, dtstart);
        if (!iterator)
            return true;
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
        return count < pacedChanges || lastYear - firstYear >= shortestPaceYears;
    }

} // namespace

std::map<std::string, icaltimezone*> IcsTimeZones::builtinZones_;
std::shared_mutex IcsTimeZones::builtinZonesMutex_;

IcsTimeZones::~IcsTimeZones()
{
    for (auto& [name, zone] : own_)
        icaltimezone_free(zone, 1);
}

IcsTimeZones::Definition IcsTimeZones::addDefinition(icalcomponent* vtimezone)
{
    const Definition refused = IcsZoneDefinition::isComplete(vtimezone) ? Definition::Unusable : Definition::Incomplete;
    icalproperty* tzidProperty = icalcomponent_get_first_property(vtimezone, ICAL_TZID_PROPERTY);
    const char* tzid = tzidProperty ? icalproperty_get_tzid(tzidProperty) : nullptr;
    if (refused == Definition::Incomplete || !isExpandable(vtimezone) || !tzid || !*tzid) {
        icalcomponent_free(vtimezone);
        return refused;
    }
    const std::string name = tzid;
    IcsZoneDefinition::addHistoryBefore(vtimezone, builtinZoneNamed(name));
    icaltimezone* zone = icaltimezone_new();
    if (!icaltimezone_set_component(zone, vtimezone)) {
        icaltimezone_free(zone, 1);
        icalcomponent_free(vtimezone);
        return Definition::Unusable;
    }
    own_.emplace_back(name, zone);
    return Definition::Added;
}

// libical walks the rules of a zone's observances itself whenever an offset is asked for; a rule that is
// not yearly (say, one change every second), or changes the clocks too often all the same, would hold it
// there for hours.
bool IcsTimeZones::isExpandable(icalcomponent* vtimezone)
{
    for (icalcomponent* observance = icalcomponent_get_first_component(vtimezone, ICAL_ANY_COMPONENT); observance;
         observance = icalcomponent_get_next_component(vtimezone, ICAL_ANY_COMPONENT)) {
        icalproperty* start = icalcomponent_get_first_property(observance, ICAL_DTSTART_PROPERTY);
        const icaltimetype dtstart = start ? icalproperty_get_dtstart(start) : icaltime_null_time();
        for (icalproperty* rule = icalcomponent_get_first_property(observance, ICAL_RRULE_PROPERTY); rule;
             rule = icalcomponent_get_next_property(observance, ICAL_RRULE_PROPERTY)) {
            const icalrecurrencetype recurrence = icalproperty_get_rrule(rule);
            if (!IcsRecurrenceRule::suitsTimeZone(recurrence) || !changesAtAPlausiblePace(recurrence, dtstart))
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
    {
        std::shared_lock known(builtinZonesMutex_);
        if (auto found = builtinZones_.find(name); found != builtinZones_.end())
            return found->second;
    }
    // libical's lock first, as a file's own zone definition takes it before it looks a zone up here.
    auto libical = LibicalLock::hold();
    std::unique_lock learning(builtinZonesMutex_);
    if (auto found = builtinZones_.find(name); found != builtinZones_.end())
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

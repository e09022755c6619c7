/*
 * Checks a VTIMEZONE and fills in its past from a system zone that the caller passes. isComplete
 * has to pass first: the steps behind addHistoryBefore read the start and offset of the
 * definition's observances without testing that they are there. The instant at which the earliest
 * observance begins then serves as the cut: the system zone's observances are cloned, trimmed to
 * the changes before it and attached to the definition, whose own observances stay as they are.
 */
#include "IcsZoneDefinition.h"

#include "IcsTime.h"

#include <vector>

namespace platform {

bool IcsZoneDefinition::isObservance(icalcomponent* component)
{
    const icalcomponent_kind kind = icalcomponent_isa(component);
    return kind == ICAL_XSTANDARD_COMPONENT || kind == ICAL_XDAYLIGHT_COMPONENT;
}

bool IcsZoneDefinition::isComplete(icalcomponent* vtimezone)
{
    bool anyObservance = false;
    for (icalcomponent* observance = icalcomponent_get_first_component(vtimezone, ICAL_ANY_COMPONENT); observance;
         observance = icalcomponent_get_next_component(vtimezone, ICAL_ANY_COMPONENT)) {
        if (!isObservance(observance))
            continue;
        anyObservance = true;
        for (icalproperty_kind required :
            { ICAL_DTSTART_PROPERTY, ICAL_TZOFFSETFROM_PROPERTY, ICAL_TZOFFSETTO_PROPERTY }) {
            if (!icalcomponent_get_first_property(observance, required))
                return false;
        }
    }
    return anyObservance;
}

// An observance's local times are read with the offset in force before it.
std::int64_t IcsZoneDefinition::beginningOf(icalcomponent* observance)
{
    const icaltimetype start
        = icalproperty_get_dtstart(icalcomponent_get_first_property(observance, ICAL_DTSTART_PROPERTY));
    const int offsetFrom
        = icalproperty_get_tzoffsetfrom(icalcomponent_get_first_property(observance, ICAL_TZOFFSETFROM_PROPERTY));
    // A start of 02:00 with an offset of 3600 in force before it is 7200 - 3600 = 3600 seconds
    // into the UTC day; a start given in UTC is taken as it is.
    return IcsTime::wallSeconds(start) - (icaltime_is_utc(start) ? 0 : offsetFrom);
}

std::optional<std::int64_t> IcsZoneDefinition::beginningOfDefinition(icalcomponent* vtimezone)
{
    std::optional<std::int64_t> earliest;
    for (icalcomponent* observance = icalcomponent_get_first_component(vtimezone, ICAL_ANY_COMPONENT); observance;
         observance = icalcomponent_get_next_component(vtimezone, ICAL_ANY_COMPONENT)) {
        if (isObservance(observance) && (!earliest || beginningOf(observance) < *earliest))
            earliest = beginningOf(observance);
    }
    return earliest;
}

icalcomponent* IcsZoneDefinition::copyBefore(icalcomponent* observance, std::int64_t instant)
{
    // The system's observances have not been through isComplete, so the properties that
    // beginningOf reads are tested first.
    if (!icalcomponent_get_first_property(observance, ICAL_DTSTART_PROPERTY)
        || !icalcomponent_get_first_property(observance, ICAL_TZOFFSETFROM_PROPERTY)
        || beginningOf(observance) >= instant)
        return nullptr;
    icalcomponent* copy = icalcomponent_new_clone(observance);
    const int offsetFrom
        = icalproperty_get_tzoffsetfrom(icalcomponent_get_first_property(copy, ICAL_TZOFFSETFROM_PROPERTY));
    // UNTIL includes its own instant, so the last second before the cut is the latest one allowed:
    // 999 for a cut at 1000.
    icaltimetype until = IcsTime::wallTime(instant - 1, false);
    until.zone = icaltimezone_get_utc_timezone();
    for (icalproperty* rule = icalcomponent_get_first_property(copy, ICAL_RRULE_PROPERTY); rule;
         rule = icalcomponent_get_next_property(copy, ICAL_RRULE_PROPERTY)) {
        icalrecurrencetype recurrence = icalproperty_get_rrule(rule);
        // UNTIL is either UTC or local time under the offset before the change. A rule that
        // already ends before the cut keeps its own end, as the later one would lengthen it.
        const bool endsInTime = !icaltime_is_null_time(recurrence.until)
            && IcsTime::wallSeconds(recurrence.until) - (icaltime_is_utc(recurrence.until) ? 0 : offsetFrom) < instant;
        if (recurrence.count == 0 && !endsInTime) {
            recurrence.until = until;
            icalproperty_set_rrule(rule, recurrence);
        }
    }
    // Collected first, since removing a property while the loop walks the list would disturb
    // libical's position in it.
    std::vector<icalproperty*> later;
    for (icalproperty* date = icalcomponent_get_first_property(copy, ICAL_RDATE_PROPERTY); date;
         date = icalcomponent_get_next_property(copy, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype value = icalproperty_get_rdate(date);
        const icaltimetype time = icaltime_is_null_time(value.time) ? value.period.start : value.time;
        if (IcsTime::wallSeconds(time) - (icaltime_is_utc(time) ? 0 : offsetFrom) >= instant)
            later.push_back(date);
    }
    for (icalproperty* date : later) {
        // Removal only detaches the property; it has to be freed separately.
        icalcomponent_remove_property(copy, date);
        icalproperty_free(date);
    }
    return copy;
}

void IcsZoneDefinition::addHistoryBefore(icalcomponent* vtimezone, icaltimezone* systemZone)
{
    // Taken before the loop, as the copies added there begin earlier and would move the cut.
    const std::optional<std::int64_t> beginning = beginningOfDefinition(vtimezone);
    icalcomponent* history = systemZone ? icaltimezone_get_component(systemZone) : nullptr;
    if (!beginning || !history)
        return;
    for (icalcomponent* observance = icalcomponent_get_first_component(history, ICAL_ANY_COMPONENT); observance;
         observance = icalcomponent_get_next_component(history, ICAL_ANY_COMPONENT)) {
        if (!isObservance(observance))
            continue;
        if (icalcomponent* copy = copyBefore(observance, *beginning))
            icalcomponent_add_component(vtimezone, copy);
    }
}

} // namespace platform

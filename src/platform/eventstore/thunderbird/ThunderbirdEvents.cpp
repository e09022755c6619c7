#include "ThunderbirdEvents.h"

#include <platform/eventstore/ics/IcsEventSource.h>
#include <platform/eventstore/ics/IcsTime.h>
#include <platform/eventstore/ics/IcsTimeZones.h>
#include <platform/eventstore/ics/LibicalLock.h>

#include <libical/ical.h>

#include <map>

namespace platform {

namespace {

    constexpr std::int64_t microsecondsPerSecond = 1'000'000;

    std::int64_t secondsOf(std::int64_t microseconds)
    {
        const std::int64_t seconds = microseconds / microsecondsPerSecond;
        return microseconds % microsecondsPerSecond < 0 ? seconds - 1 : seconds;
    }

    // The VTIMEZONEs that rows carry whole (zones Thunderbird's own data does not know), once each, with a
    // zone of libical's made of each for reading the rows' times.
    class ForeignZones {
    public:
        ForeignZones() = default;
        ForeignZones(const ForeignZones&) = delete;
        ForeignZones& operator=(const ForeignZones&) = delete;
        ~ForeignZones()
        {
            for (auto& [text, zone] : zones_) {
                icaltimezone_free(zone.zone, 1);
                if (zone.component)
                    icalcomponent_free(zone.component);
            }
        }

        // nullptr when the text is no usable VTIMEZONE.
        icaltimezone* zoneOf(const std::string& text, std::string& tzid)
        {
            auto found = zones_.find(text);
            if (found == zones_.end()) {
                Zone zone { nullptr, icalcomponent_new_from_string(text.c_str()) };
                if (zone.component && icalcomponent_isa(zone.component) == ICAL_VTIMEZONE_COMPONENT) {
                    zone.zone = icaltimezone_new();
                    if (!icaltimezone_set_component(zone.zone, icalcomponent_new_clone(zone.component))) {
                        icaltimezone_free(zone.zone, 1);
                        zone.zone = nullptr;
                    }
                }
                if (!zone.zone && zone.component) {
                    icalcomponent_free(zone.component);
                    zone.component = nullptr;
                }
                found = zones_.emplace(text, zone).first;
            }
            if (!found->second.zone)
                return nullptr;
            const char* name = icaltimezone_get_tzid(found->second.zone);
            tzid = name ? name : "";
            return tzid.empty() ? nullptr : found->second.zone;
        }

        // The definitions, for the reader to take over.
        std::vector<icalcomponent*> release()
        {
            std::vector<icalcomponent*> components;
            for (auto& [text, zone] : zones_) {
                if (zone.component)
                    components.push_back(zone.component);
                zone.component = nullptr;
            }
            return components;
        }

    private:
        struct Zone {
            icaltimezone* zone;
            icalcomponent* component;
        };
        std::map<std::string, Zone> zones_;
    };

    // A row's time as iCalendar writes it: a reading in its zone (with the zone's TZID), in UTC, or floating.
    // Thunderbird counts a floating time or a day as if it were UTC.
    icalproperty* timeProperty(icalproperty* (*make)(icaltimetype), const ThunderbirdDatabase::Time& stored,
        bool isDate, ForeignZones& foreign, IcsParseProblems& problems)
    {
        const std::int64_t seconds = secondsOf(stored.microseconds);
        std::string tzid;
        const icaltimezone* zone = nullptr;
        const bool floating = stored.zone.empty() || stored.zone == "floating";
        if (stored.zone.starts_with("BEGIN:VTIMEZONE"))
            zone = foreign.zoneOf(stored.zone, tzid);
        else if (!floating && stored.zone != "UTC" && stored.zone != "utc"
            && (zone = IcsTimeZones::builtinZoneNamed(stored.zone)))
            tzid = stored.zone;
        if (!floating && !zone && stored.zone != "UTC" && stored.zone != "utc")
            ++problems.unknownZones;
        icaltimetype time = IcsTime::wallTime(zone ? IcsTime::wallSecondsOfInstant(seconds, zone) : seconds, isDate);
        if (!zone && !floating && !isDate)
            time.zone = icaltimezone_get_utc_timezone();
        icalproperty* property = make(time);
        if (zone && !isDate)
            icalproperty_add_parameter(property, icalparameter_new_tzid(tzid.c_str()));
        return property;
    }

    void addText(icalcomponent* event, const std::string& name, const std::string& value)
    {
        icalproperty* property = nullptr;
        if (name == "LOCATION")
            property = icalproperty_new_location(value.c_str());
        else if (name == "DESCRIPTION")
            property = icalproperty_new_description(value.c_str());
        else if (name == "URL")
            property = icalproperty_new_url(value.c_str());
        else if (name.starts_with("X-")) {
            property = icalproperty_new_x(value.c_str());
            icalproperty_set_x_name(property, name.c_str());
        }
        if (property)
            icalcomponent_add_property(event, property);
    }

    icalcomponent* eventOf(const ThunderbirdDatabase::Item& item, ForeignZones& foreign, IcsParseProblems& problems)
    {
        icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
        icalcomponent_add_property(event, icalproperty_new_uid(item.uid.c_str()));
        if (!item.title.empty())
            icalcomponent_add_property(event, icalproperty_new_summary(item.title.c_str()));
        if (item.start)
            icalcomponent_add_property(
                event, timeProperty(icalproperty_new_dtstart, *item.start, item.allDay, foreign, problems));
        if (item.end)
            icalcomponent_add_property(
                event, timeProperty(icalproperty_new_dtend, *item.end, item.allDay, foreign, problems));
        if (item.recurrenceId)
            icalcomponent_add_property(event,
                timeProperty(
                    icalproperty_new_recurrenceid, *item.recurrenceId, item.recurrenceIdIsDate, foreign, problems));
        if (item.lastModified)
            icalcomponent_add_property(event,
                icalproperty_new_lastmodified(
                    icaltime_from_timet_with_zone(secondsOf(*item.lastModified), 0, icaltimezone_get_utc_timezone())));
        if (item.status == "CANCELLED")
            icalcomponent_add_property(event, icalproperty_new_status(ICAL_STATUS_CANCELLED));
        for (const auto& [name, value] : item.properties)
            addText(event, name, value);
        // Thunderbird wrote these lines with its own iCalendar code; one that does not parse is passed over.
        for (const std::string& line : item.recurrence) {
            if (icalproperty* property = icalproperty_new_from_string(line.c_str()))
                icalcomponent_add_property(event, property);
            else
                ++problems.damagedParts;
        }
        for (const std::string& text : item.alarms) {
            icalcomponent* alarm = icalcomponent_new_from_string(text.c_str());
            if (alarm && icalcomponent_isa(alarm) == ICAL_VALARM_COMPONENT) {
                icalcomponent_add_component(event, alarm);
                continue;
            }
            if (alarm)
                icalcomponent_free(alarm);
            ++problems.damagedParts;
        }
        return event;
    }

} // namespace

std::shared_ptr<const IcsEventSource> ThunderbirdEvents::read(
    const std::vector<const ThunderbirdDatabase::Item*>& items, IcsParseProblems& problems)
{
    LibicalLock::prepare();
    auto libical = LibicalLock::hold();
    ForeignZones foreign;
    std::vector<icalcomponent*> events;
    events.reserve(items.size());
    for (const ThunderbirdDatabase::Item* item : items)
        events.push_back(eventOf(*item, foreign, problems));
    std::shared_ptr<const IcsEventSource> source = IcsEventSource::read(foreign.release(), events, problems);
    for (icalcomponent* event : events)
        icalcomponent_free(event);
    return source;
}

} // namespace platform

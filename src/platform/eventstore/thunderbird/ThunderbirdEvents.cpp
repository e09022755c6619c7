#include "ThunderbirdEvents.h"

#include <platform/eventstore/ics/IcsEventSource.h>
#include <platform/eventstore/ics/IcsTime.h>
#include <platform/eventstore/ics/IcsTimeZones.h>
#include <platform/eventstore/ics/LibicalLock.h>

#include <libical/ical.h>

#include <cstdlib>
#include <map>

namespace platform {

namespace {

    constexpr std::int64_t microsecondsPerSecond = 1'000'000;

    std::int64_t secondsOf(std::int64_t microseconds)
    {
        const std::int64_t seconds = microseconds / microsecondsPerSecond;
        return microseconds % microsecondsPerSecond < 0 ? seconds - 1 : seconds;
    }

    // The VTIMEZONEs that rows carry whole (zones Thunderbird's own data does not know), each with a zone of
    // libical's made of it for reading the rows' times.
    class ForeignZones {
    public:
        ForeignZones() = default;
        ForeignZones(const ForeignZones&) = delete;
        ForeignZones& operator=(const ForeignZones&) = delete;
        ~ForeignZones()
        {
            for (auto& [text, zone] : zones_) {
                if (zone)
                    icaltimezone_free(zone, 1);
            }
        }

        // nullptr when the text is no usable VTIMEZONE.
        icaltimezone* zoneOf(const std::string& text)
        {
            auto found = zones_.find(text);
            if (found == zones_.end())
                found = zones_.emplace(text, zoneMadeOf(text)).first;
            return found->second;
        }

        // The usable definitions, as the rows hold them.
        std::string definitions() const
        {
            std::string text;
            for (const auto& [definition, zone] : zones_) {
                if (zone)
                    text += definition + (definition.ends_with("\n") ? "" : "\r\n");
            }
            return text;
        }

    private:
        static icaltimezone* zoneMadeOf(const std::string& text)
        {
            icalcomponent* component = icalcomponent_new_from_string(text.c_str());
            if (!component)
                return nullptr;
            icaltimezone* zone = icaltimezone_new();
            // Taken over only when it is a usable VTIMEZONE, with a TZID.
            if (icalcomponent_isa(component) == ICAL_VTIMEZONE_COMPONENT && icaltimezone_set_component(zone, component))
                return zone;
            icalcomponent_free(component);
            icaltimezone_free(zone, 1);
            return nullptr;
        }

        std::map<std::string, icaltimezone*> zones_;
    };

    // A row's time as iCalendar writes it: a reading in its zone (with the zone's TZID), in UTC, or floating.
    // Thunderbird counts a floating time or a day as if it were UTC.
    icalproperty* timeProperty(icalproperty* (*make)(icaltimetype), const ThunderbirdDatabase::Time& stored,
        bool isDate, ForeignZones& foreign, IcsParseProblems& problems)
    {
        const std::int64_t seconds = secondsOf(stored.microseconds);
        const bool floating = stored.zone.empty() || stored.zone == "floating";
        const bool utc = stored.zone == "UTC" || stored.zone == "utc";
        icaltimezone* zone = nullptr;
        // The TZID the reader looks up: the IANA name, or the definition's own.
        std::string tzid = stored.zone;
        if (stored.zone.starts_with("BEGIN:VTIMEZONE")) {
            zone = foreign.zoneOf(stored.zone);
            tzid = zone ? icaltimezone_get_tzid(zone) : "";
        } else if (!floating && !utc) {
            zone = IcsTimeZones::builtinZoneNamed(stored.zone);
        }
        // An instant in a zone nobody knows stays that instant.
        if (!floating && !utc && !zone)
            ++problems.unknownZones;
        icaltimetype time = IcsTime::wallTime(zone ? IcsTime::wallSecondsOfInstant(seconds, zone) : seconds, isDate);
        if (!zone && !floating && !isDate)
            time.zone = icaltimezone_get_utc_timezone();
        icalproperty* property = make(time);
        if (zone && !isDate)
            icalproperty_add_parameter(property, icalparameter_new_tzid(tzid.c_str()));
        return property;
    }

    bool isOneLine(const std::string& value) { return value.find_first_of("\r\n") == std::string::npos; }

    // The properties the store reads of an event; a URI or an X- value is written as it is, so one that would
    // spill onto another line is left out.
    void addText(icalcomponent* event, const std::string& name, const std::string& value)
    {
        icalproperty* property = nullptr;
        if (name == "LOCATION")
            property = icalproperty_new_location(value.c_str());
        else if (name == "DESCRIPTION")
            property = icalproperty_new_description(value.c_str());
        else if (name == "URL" && isOneLine(value))
            property = icalproperty_new_url(value.c_str());
        else if (name.starts_with("X-") && isOneLine(value)) {
            property = icalproperty_new_x(value.c_str());
            icalproperty_set_x_name(property, name.c_str());
        }
        if (property)
            icalcomponent_add_property(event, property);
    }

    // Lines Thunderbird wrote with its own iCalendar code (recurrence, attendees); one that does not parse is
    // passed over.
    void addLines(icalcomponent* event, const std::vector<std::string>& lines, IcsParseProblems& problems)
    {
        for (const std::string& line : lines) {
            if (icalproperty* property = icalproperty_new_from_string(line.c_str()))
                icalcomponent_add_property(event, property);
            else
                ++problems.damagedParts;
        }
    }

    void addAlarms(icalcomponent* event, const std::vector<std::string>& alarms, IcsParseProblems& problems)
    {
        for (const std::string& text : alarms) {
            icalcomponent* alarm = icalcomponent_new_from_string(text.c_str());
            if (alarm && icalcomponent_isa(alarm) == ICAL_VALARM_COMPONENT) {
                icalcomponent_add_component(event, alarm);
                continue;
            }
            if (alarm)
                icalcomponent_free(alarm);
            ++problems.damagedParts;
        }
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
        addLines(event, item.recurrence, problems);
        addLines(event, item.attendees, problems);
        addAlarms(event, item.alarms, problems);
        return event;
    }

} // namespace

std::shared_ptr<const IcsEventSource> ThunderbirdEvents::read(
    const std::vector<const ThunderbirdDatabase::Item*>& items, IcsParseProblems& problems)
{
    // Written out one event at a time, and parsed as a calendar file is: only the text is held for all.
    std::string events;
    std::string zones;
    {
        LibicalLock::prepare();
        auto libical = LibicalLock::hold();
        ForeignZones foreign;
        for (const ThunderbirdDatabase::Item* item : items) {
            icalcomponent* event = eventOf(*item, foreign, problems);
            char* text = icalcomponent_as_ical_string_r(event);
            events += text;
            std::free(text);
            icalcomponent_free(event);
        }
        zones = foreign.definitions();
    }
    return IcsEventSource::parse("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Velmora//Thunderbird calendar//EN\r\n"
            + zones + events + "END:VCALENDAR\r\n",
        problems);
}

} // namespace platform

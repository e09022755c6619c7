/*
 * Turns one parsed VEVENT into an EventDetails. A walk over the event's properties fills the
 * texts, links, organizer and number of attendees, and a walk over its VALARM components adds the
 * alarms. What depends on those results or on the start comes last: a digest for events without a
 * UID, and the name of the start's zone. Zone names are kept in the reader between calls under the
 * address of the zone, so the zones must outlive the reader's use.
 */
#include "IcsDetailsReader.h"

#include "IcsTime.h"
#include <platform/eventstore/EventRecord.h>
#include <platform/time/TimeZone.h>

#include <strings.h>

#include <algorithm>
#include <string_view>

namespace platform {

namespace {

    // A REPEAT beyond this is a fault of the file, not a wish for more reminders.
    constexpr int repeatLimit = 10;
    // No event needs more of a text than so many characters; what is longer ends in an ellipsis.
    std::string textOf(const char* value) { return value ? EventRecord::cappedText(value) : std::string(); }

    // A link is kept whole however long: cut, it would lead elsewhere.
    std::string linkOf(const char* value) { return value ? value : std::string(); }

    // The scheme is matched in any case, so "MAILTO:anna" and "mailto:anna" both give "anna"; a
    // value without it is returned as it is, apart from the cap.
    std::string addressOf(const char* value)
    {
        std::string address = textOf(value);
        if (address.size() >= 7 && strncasecmp(address.c_str(), "mailto:", 7) == 0)
            address.erase(0, 7);
        return address;
    }

    // UTC under each of its names in the zone database.
    bool isUniversal(std::string_view name)
    {
        // "Etc/GMT+0" becomes "GMT+0" and matches below, while "Etc/GMT+5" becomes "GMT+5",
        // matches nothing and so stays a real zone.
        if (name.starts_with("Etc/"))
            name.remove_prefix(4);
        for (std::string_view universal :
            { "UTC", "UCT", "GMT", "GMT0", "GMT+0", "GMT-0", "Greenwich", "Universal", "Zulu" }) {
            if (name == universal)
                return true;
        }
        return name.empty();
    }

    // Stands in for a missing UID. The letter after the seconds keeps an all-day event apart from
    // one that starts at midnight of the same day under the same title.
    std::uint64_t contentDigestOf(const icaltimetype& start, const std::string& title)
    {
        const std::string startText = std::to_string(IcsTime::wallSeconds(start)) + (start.is_date ? "D" : "T");
        return EventDetails::digestOf(title, EventDetails::digestOf(startText));
    }

} // namespace

std::shared_ptr<EventDetails> IcsDetailsReader::read(
    icalcomponent* event, const icaltimetype& start, bool emptyLocation)
{
    auto details = std::make_shared<EventDetails>();
    // Set before the walk over the properties, so that a LOCATION with text still replaces it.
    if (emptyLocation)
        details->location = "";
    // libical keeps the position of this walk in the event itself: readProperty must not start
    // another walk over the same event's properties, or this one would lose its place.
    for (icalproperty* property = icalcomponent_get_first_property(event, ICAL_ANY_PROPERTY); property;
         property = icalcomponent_get_next_property(event, ICAL_ANY_PROPERTY))
        readProperty(property, *details);
    for (icalcomponent* alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT); alarm;
         alarm = icalcomponent_get_next_component(event, ICAL_VALARM_COMPONENT))
        readAlarm(alarm, start, *details);
    // Has to follow the walk over the properties, which fills both the UID and the title.
    if (details->uid.empty())
        details->contentDigest = contentDigestOf(start, details->title);
    if (!start.is_date)
        details->timeZoneName = zoneNameOf(start);
    return details;
}

// When a property is repeated, the last UID, SUMMARY, LOCATION and ORGANIZER win, but the first
// DESCRIPTION and URL that are not empty stay.
void IcsDetailsReader::readProperty(icalproperty* property, EventDetails& details) const
{
    switch (icalproperty_isa(property)) {
    case ICAL_UID_PROPERTY:
        details.uid = textOf(icalproperty_get_uid(property));
        break;
    case ICAL_SUMMARY_PROPERTY:
        details.title = textOf(icalproperty_get_summary(property));
        break;
    case ICAL_LOCATION_PROPERTY:
        details.location = textOf(icalproperty_get_location(property));
        break;
    case ICAL_DESCRIPTION_PROPERTY:
        if (details.notes.empty())
            details.notes = textOf(icalproperty_get_description(property));
        break;
    case ICAL_URL_PROPERTY:
        if (details.url.empty())
            details.url = linkOf(icalproperty_get_url(property));
        break;
    case ICAL_CONFERENCE_PROPERTY:
        if (const char* link = icalproperty_get_conference(property))
            details.conferenceURLs.push_back(linkOf(link));
        break;
    // Each such link is inserted at the very front, so of two the later one comes first.
    case ICAL_X_PROPERTY: {
        const char* name = icalproperty_get_x_name(property);
        const char* value = icalproperty_get_x(property);
        // Google's own conference link goes before any other.
        if (name && value && *value && strcasecmp(name, "X-GOOGLE-CONFERENCE") == 0)
            details.conferenceURLs.insert(details.conferenceURLs.begin(), linkOf(value));
        break;
    }
    case ICAL_ORGANIZER_PROPERTY: {
        // The organizer's name is preferred; a missing or empty CN falls back to the address.
        icalparameter* name = icalproperty_get_first_parameter(property, ICAL_CN_PARAMETER);
        details.organizer = name && icalparameter_get_cn(name) && *icalparameter_get_cn(name)
            ? textOf(icalparameter_get_cn(name))
            : addressOf(icalproperty_get_organizer(property));
        break;
    }
    case ICAL_ATTENDEE_PROPERTY:
        ++details.attendeeCount;
        break;
    default:
        break;
    }
}

// Adds nothing for an alarm without an action or a trigger, or with an action other than DISPLAY
// and AUDIO. Otherwise it adds one entry, and up to repeatLimit more for a relative trigger that
// repeats.
void IcsDetailsReader::readAlarm(icalcomponent* alarm, const icaltimetype& start, EventDetails& details)
{
    icalproperty* action = icalcomponent_get_first_property(alarm, ICAL_ACTION_PROPERTY);
    icalproperty* trigger = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
    if (!action || !trigger)
        return;
    EventAlarm found;
    switch (icalproperty_get_action(action)) {
    case ICAL_ACTION_DISPLAY:
        found.action = EventAlarm::Action::Display;
        break;
    case ICAL_ACTION_AUDIO:
        found.action = EventAlarm::Action::Audio;
        break;
    default:
        return;
    }
    const icaltriggertype when = icalproperty_get_trigger(trigger);
    if (icaltriggertype_is_bad_trigger(when))
        return;
    // A trigger holds either a time or a duration; a null time means that the duration counts.
    if (!icaltime_is_null_time(when.time)) {
        // Absolute triggers are UTC; one written without a zone is read in the event's.
        const icaltimezone* zone = icaltime_is_utc(when.time) ? nullptr : start.zone;
        found.anchor = EventAlarm::Anchor::Absolute;
        found.date = Date(static_cast<double>(IcsTime::instantOfWallSeconds(IcsTime::wallSeconds(when.time), zone))
            - Date::referenceDateSince1970);
        details.alarms.push_back(found);
        // An absolute alarm ends here, before REPEAT is looked at.
        return;
    }
    icalparameter* related = icalproperty_get_first_parameter(trigger, ICAL_RELATED_PARAMETER);
    found.anchor = related && icalparameter_get_related(related) == ICAL_RELATED_END ? EventAlarm::Anchor::End
                                                                                     : EventAlarm::Anchor::Start;
    // A negative offset lies before the anchor: "-PT15M" gives -900, a quarter of an hour earlier.
    found.offset = icaldurationtype_as_int(when.duration);
    details.alarms.push_back(found);
    // REPEAT with DURATION: the same reminder again, that much later each time.
    icalproperty* repeat = icalcomponent_get_first_property(alarm, ICAL_REPEAT_PROPERTY);
    icalproperty* interval = icalcomponent_get_first_property(alarm, ICAL_DURATION_PROPERTY);
    if (!repeat || !interval)
        return;
    const std::int64_t step = icaldurationtype_as_int(icalproperty_get_duration(interval));
    const int times = std::clamp(icalproperty_get_repeat(repeat), 0, repeatLimit);
    // With an offset of -900, a step of 300 and REPEAT 2, the alarms are at -900, -600 and -300. A
    // step of zero or less adds none, as the copies would not come later.
    for (int k = 1; step > 0 && k <= times; ++k) {
        EventAlarm again = found;
        again.offset += k * step;
        details.alarms.push_back(again);
    }
}

// The returned reference stays valid while further zones are added, since an unordered_map does
// not move its elements. A null zone (a floating time) and UTC are kept too, with an empty name.
const std::string& IcsDetailsReader::zoneNameOf(const icaltimetype& start)
{
    auto found = zoneNames_.find(start.zone);
    if (found != zoneNames_.end())
        return found->second;
    std::string name;
    if (start.zone && start.zone != icaltimezone_get_utc_timezone()) {
        auto* zone = const_cast<icaltimezone*>(start.zone);
        // libical's location is the IANA name of its own zones and X-LIC-LOCATION of a file's.
        for (const char* identifier : { icaltimezone_get_location(zone), icaltimezone_get_tzid(zone) }) {
            // The first identifier that yields a name wins, so the TZID is only used when the
            // location gives none.
            if (identifier && name.empty())
                name = TimeZone::ianaTimeZoneName(identifier);
        }
    }
    if (isUniversal(name))
        name.clear();
    return zoneNames_.emplace(start.zone, std::move(name)).first->second;
}

} // namespace platform

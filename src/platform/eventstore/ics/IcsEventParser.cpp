/*
 * Builds an IcsEventSource from the text of a calendar or from components that libical has already
 * parsed. Zones are registered first; then each VEVENT becomes a draft, while its details go
 * straight into the source and the draft keeps their index. Only when all drafts are there does
 * build() set them against each other: older copies drop out, events with rules or extra dates
 * become recurring events, and overrides are applied to these. The source is sealed last. What
 * cannot be used is counted in the IcsParseProblems of the caller instead of stopping the parse.
 */
#include "IcsEventParser.h"

#include "LibicalLock.h"

#include "IcsComponentSplitter.h"
#include "IcsTime.h"

#include <strings.h>

#include <cstring>
#include <tuple>

namespace platform {

namespace {

    // What all COUNT rules of one file may spend together, in iterations.
    constexpr long fileCountBudget = 200000;

    using Component = std::unique_ptr<icalcomponent, decltype(&icalcomponent_free)>;

    // Holds null when libical makes nothing of the text, which the users of the result have to
    // check.
    Component parseComponent(const std::string& text)
    {
        return Component(icalparser_parse_string(text.c_str()), &icalcomponent_free);
    }

    // The first property of that name wins, in any case of letters. The value is copied because
    // libical's string belongs to the component, which may be freed before the value is used.
    std::optional<std::string> xProperty(icalcomponent* component, const char* name)
    {
        for (icalproperty* property = icalcomponent_get_first_property(component, ICAL_X_PROPERTY); property;
             property = icalcomponent_get_next_property(component, ICAL_X_PROPERTY)) {
            const char* propertyName = icalproperty_get_x_name(property);
            const char* value = icalproperty_get_x(property);
            if (propertyName && value && strcasecmp(propertyName, name) == 0)
                return std::string(value);
        }
        return std::nullopt;
    }

    // Keeps out null times and years outside 1 to 9999 before seconds are worked out from them.
    bool isUsable(const icaltimetype& time)
    {
        return !icaltime_is_null_time(time) && time.year >= 1 && time.year <= 9999 && time.month >= 1
            && time.month <= 12 && time.day >= 1 && time.day <= 31;
    }

} // namespace

// Each file gets a parser of its own and so starts with the whole budget, whatever other files
// have spent.
IcsEventParser::IcsEventParser(IcsEventSource& source, IcsParseProblems& problems)
    : source_(source)
    , problems_(problems)
    , countBudget_(fileCountBudget)
{
}

// Returns null only when the text holds neither a VCALENDAR nor a VEVENT, and then leaves the
// problems untouched. A calendar without events still gives a source, an empty one.
std::shared_ptr<const IcsEventSource> IcsEventParser::parse(std::string_view text, IcsParseProblems& problems)
{
    // Files are parsed on several threads at once.
    LibicalLock::prepare();
    IcsComponentSplitter::Result split = IcsComponentSplitter::split(text);
    if (!split.foundCalendar)
        return nullptr;
    auto source = std::make_shared<IcsEventSource>();
    IcsEventParser parser(*source, problems);
    // The counts are added to what the caller has, so one IcsParseProblems can gather several
    // files.
    problems.damagedParts += split.damagedComponents;
    problems.overlongParts += split.overlongComponents;
    problems.overlongLinks += split.overlongLinks;
    if (!split.calendarProperties.empty())
        parser.readCalendarProperties(split.calendarProperties);
    // Zones first: events may come before the zones they name.
    for (const IcsComponentSplitter::Component& component : split.components) {
        if (component.kind == IcsComponentSplitter::Component::Kind::TimeZone)
            parser.readTimeZone(component.text);
    }
    for (const IcsComponentSplitter::Component& component : split.components) {
        if (component.kind == IcsComponentSplitter::Component::Kind::Event)
            parser.readEvent(component.text, component.emptyLocation);
    }
    // Has to wait for the last event, as an override may stand before the event it changes.
    parser.build();
    source->seal();
    return source;
}

// The zones pass into the parser's ownership, even those it refuses; the events are only read and
// stay the caller's to free. There is no test for a calendar here: empty lists give an empty
// source, not null.
std::shared_ptr<const IcsEventSource> IcsEventParser::read(
    const std::vector<icalcomponent*>& zones, const std::vector<icalcomponent*>& events, IcsParseProblems& problems)
{
    LibicalLock::prepare();
    auto source = std::make_shared<IcsEventSource>();
    IcsEventParser parser(*source, problems);
    for (icalcomponent* zone : zones)
        parser.readTimeZone(zone);
    // A LOCATION without a value stays a property of a parsed event: no flag needs to say it was there.
    for (icalcomponent* event : events)
        parser.readEvent(event, false);
    parser.build();
    source->seal();
    return source;
}

void IcsEventParser::readCalendarProperties(const std::string& text)
{
    Component calendar = parseComponent(text);
    if (!calendar)
        return;
    source_.calendarName_ = xProperty(calendar.get(), "X-WR-CALNAME");
    if (icalproperty* color = icalcomponent_get_first_property(calendar.get(), ICAL_COLOR_PROPERTY)) {
        if (const char* value = icalproperty_get_color(color))
            source_.calendarColor_ = value;
    }
    // The standard COLOR goes first; Apple's property only fills in when there is no such value.
    if (!source_.calendarColor_)
        source_.calendarColor_ = xProperty(calendar.get(), "X-APPLE-CALENDAR-COLOR");
}

// The parsed component goes on without an owner of its own, because the other overload takes it
// over.
void IcsEventParser::readTimeZone(const std::string& text) { readTimeZone(icalparser_parse_string(text.c_str())); }

// Takes the zone over.
void IcsEventParser::readTimeZone(icalcomponent* zone)
{
    // A component of another kind is freed here, since the caller has already given it up.
    if (!zone || icalcomponent_isa(zone) != ICAL_VTIMEZONE_COMPONENT) {
        if (zone)
            icalcomponent_free(zone);
        ++problems_.damagedParts;
        return;
    }
    // A zone of the file's own is set up on one thread at a time: rare, and libical walks its table of
    // system zones meanwhile.
    auto libical = LibicalLock::hold();
    const IcsTimeZones::Definition definition = source_.zones_->addDefinition(zone);
    if (definition == IcsTimeZones::Definition::Incomplete)
        ++problems_.incompleteZones;
    else if (definition == IcsTimeZones::Definition::Unusable)
        ++problems_.damagedParts;
}

void IcsEventParser::countErrors(icalcomponent* component)
{
    for (icalproperty* error = icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY); error;
         error = icalcomponent_get_next_property(component, ICAL_XLICERROR_PROPERTY)) {
        // libical drops properties with empty values and says so; an empty text is no fault.
        const char* message = icalproperty_get_xlicerror(error);
        // 13 is the length of the compared prefix. An error without a message counts as an
        // unreadable line.
        if (!message || std::strncmp(message, "No value for ", 13) != 0)
            ++problems_.unreadableLines;
    }
}

// The parsed event is freed on return, so whatever build() needs must be in the draft or in the
// source's details by then.
void IcsEventParser::readEvent(const std::string& text, bool emptyLocation)
{
    Component event = parseComponent(text);
    readEvent(event.get(), emptyLocation);
}

// Does not free the event, which both callers rely on. Null, as from text that libical could not
// parse, counts as a damaged part.
void IcsEventParser::readEvent(icalcomponent* event, bool emptyLocation)
{
    if (!event || icalcomponent_isa(event) != ICAL_VEVENT_COMPONENT) {
        ++problems_.damagedParts;
        return;
    }
    countErrors(event);
    if (std::optional<Draft> draft = draftOf(event, emptyLocation))
        drafts_.push_back(std::move(*draft));
    else
        ++problems_.eventsWithoutStart;
}

// The time of a property with its zone: UTC as parsed, TZID from the file or the system, otherwise none.
icaltimetype IcsEventParser::timeOf(icalproperty* property, icaltimetype time)
{
    // A date has no zone, so a TZID beside it is neither looked up nor counted as unknown.
    if (icaltime_is_utc(time) || time.is_date)
        return time;
    // Cleared first, so that a zone that is not found leaves the time floating.
    time.zone = nullptr;
    if (icalparameter* tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER)) {
        const char* name = icalparameter_get_tzid(tzid);
        time.zone = name ? source_.zones_->zoneNamed(name) : nullptr;
        if (!time.zone)
            ++problems_.unknownZones;
    }
    return time;
}

// Gives seconds, possibly below zero when the end lies before the start; draftOf raises those to
// zero. The draft's start and moment must already be set.
std::int64_t IcsEventParser::durationOf(icalcomponent* event, const Draft& draft)
{
    if (icalproperty* end = icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY)) {
        icaltimetype time = timeOf(end, icalproperty_get_dtend(end));
        if (isUsable(time)) {
            const std::int64_t wall = IcsTime::wallSeconds(time);
            // Dates and floating times are held as wall seconds, so they subtract directly: an
            // all-day event from the 3rd to the 5th gives 172800, two days.
            if (draft.moment.kind != IcsMoment::Kind::Instant)
                return wall - draft.moment.seconds;
            // An end without a zone, or given as a date, is read in the start's zone. Subtracting
            // instants gives the time that really passes: from 01:00 to 04:00 on a night when the
            // clocks skip an hour is 7200 seconds, not 10800.
            const icaltimezone* zone = time.zone && !time.is_date ? time.zone : draft.start.zone;
            return IcsTime::instantOfWallSeconds(wall, zone) - draft.moment.seconds;
        }
    }
    // Reached when DTEND is missing or unusable, so DTEND goes before DURATION if an event has
    // both.
    if (icalproperty* duration = icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY))
        return icaldurationtype_as_int(icalproperty_get_duration(duration));
    // Without an end or a duration, an all-day event lasts one day and a timed one no time at all.
    return draft.moment.kind == IcsMoment::Kind::Date ? IcsTime::secondsPerDay : 0;
}

// Both early returns come before anything is added to the source, so an event without a usable
// start leaves no details behind.
std::optional<IcsEventParser::Draft> IcsEventParser::draftOf(icalcomponent* event, bool emptyLocation)
{
    icalproperty* start = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
    if (!start)
        return std::nullopt;
    Draft draft;
    draft.start = timeOf(start, icalproperty_get_dtstart(start));
    if (!isUsable(draft.start))
        return std::nullopt;
    const std::int64_t wall = IcsTime::wallSeconds(draft.start);
    // The kind decides what the seconds mean from here on. 09:00 in a zone two hours ahead of UTC
    // is stored as the instant 07:00 UTC; without a zone it stays 09:00 on the wall clock.
    if (draft.start.is_date)
        draft.moment = { IcsMoment::Kind::Date, wall };
    else if (draft.start.zone)
        draft.moment = { IcsMoment::Kind::Instant, IcsTime::instantOfWallSeconds(wall, draft.start.zone) };
    else
        draft.moment = { IcsMoment::Kind::Floating, wall };
    // durationOf reads the moment set just above, so this cannot move up.
    draft.duration = std::max<std::int64_t>(durationOf(event, draft), 0);

    std::shared_ptr<const EventDetails> shown = detailsReader_.read(event, draft.start, emptyLocation);
    draft.uid = shown->uid;
    if (icalproperty* sequence = icalcomponent_get_first_property(event, ICAL_SEQUENCE_PROPERTY))
        draft.sequence = icalproperty_get_sequence(sequence);
    // This time only serves to choose between copies of one event; DTSTAMP is used where
    // LAST-MODIFIED is missing.
    if (icalproperty* modified = icalcomponent_get_first_property(event, ICAL_LASTMODIFIED_PROPERTY))
        draft.changed = IcsTime::wallSeconds(icalproperty_get_lastmodified(modified));
    else if (icalproperty* stamp = icalcomponent_get_first_property(event, ICAL_DTSTAMP_PROPERTY))
        draft.changed = IcsTime::wallSeconds(icalproperty_get_dtstamp(stamp));
    // Taken before the push, so it is the index of the entry added next.
    draft.details = static_cast<std::uint32_t>(source_.details_.size());
    // A cancelled event is kept with its flag instead of being dropped: as an override it still
    // has to replace its occurrence.
    source_.details_.push_back({ std::move(shown), icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED });

    if (icalproperty* id = icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY)) {
        icaltimetype time = timeOf(id, icalproperty_get_recurrenceid(id));
        // With an unusable RECURRENCE-ID the draft goes on as an event of its own, not as an
        // override.
        if (isUsable(time)) {
            draft.recurrenceId = time;
            icalparameter* range = icalproperty_get_first_parameter(id, ICAL_RANGE_PARAMETER);
            draft.thisAndFuture = range && icalparameter_get_range(range) == ICAL_RANGE_THISANDFUTURE;
        }
    }
    for (icalproperty* rule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY); rule;
         rule = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY))
        draft.rules.push_back(icalproperty_get_rrule(rule));
    for (icalproperty* date = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY); date;
         date = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY)) {
        icaldatetimeperiodtype value = icalproperty_get_rdate(date);
        // An RDATE holds either a time or a period. A plain time has no length of its own, which
        // nullopt records.
        if (!icaltime_is_null_time(value.time)) {
            icaltimetype time = timeOf(date, value.time);
            if (isUsable(time))
                draft.dates.emplace_back(time, std::nullopt);
            continue;
        }
        icaltimetype time = timeOf(date, value.period.start);
        if (!isUsable(time))
            continue;
        std::int64_t length = icaldurationtype_as_int(value.period.duration);
        // A period is written with an end or with a duration, and the end decides when there is
        // one. Both ends are compared as wall times: 10:00 to 11:30 gives 5400.
        if (!icaltime_is_null_time(value.period.end))
            length = IcsTime::wallSeconds(value.period.end) - IcsTime::wallSeconds(value.period.start);
        draft.dates.emplace_back(time, std::max<std::int64_t>(length, 0));
    }
    for (icalproperty* date = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY); date;
         date = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY)) {
        // Its value as written: libical's own getter looks the zone up in a table it shares across threads.
        icaltimetype time = timeOf(date, icalvalue_get_datetime(icalproperty_get_value(date)));
        if (isUsable(time))
            draft.exclusions.push_back(time);
    }
    return draft;
}

// The key of an occurrence named by a RECURRENCE-ID, RDATE or EXDATE. A time without a zone is read in
// the event's zone; a day given for an event with times is taken at the event's time of day.
std::int64_t IcsEventParser::keyOf(const IcsRecurringEvent& event, const Draft& master, const icaltimetype& time) const
{
    std::int64_t wall = IcsTime::wallSeconds(time);
    // Rounds down to midnight: on an all-day event, 122400 (10:00 on day 1) becomes 86400.
    if (master.moment.kind == IcsMoment::Kind::Date)
        return IcsTime::dayOfWallSeconds(wall) * IcsTime::secondsPerDay;
    // Adds the seconds since midnight of the event's start: for an event at 09:00, a bare day gets
    // 32400 more.
    if (time.is_date)
        wall += IcsTime::wallSeconds(master.start)
            - IcsTime::dayOfWallSeconds(IcsTime::wallSeconds(master.start)) * IcsTime::secondsPerDay;
    // A floating event's keys are wall seconds, so a zone given with the time plays no part.
    if (master.moment.kind == IcsMoment::Kind::Floating)
        return wall;
    return IcsTime::instantOfWallSeconds(wall, time.zone && !time.is_date ? time.zone : event.zone());
}

// Expects a draft that is not an override. Overrides are left to applyOverride, which needs the
// finished event for its keys.
std::unique_ptr<IcsRecurringEvent> IcsEventParser::recurringEventOf(const Draft& draft)
{
    auto event = std::make_unique<IcsRecurringEvent>(draft.start, draft.moment.kind, draft.duration, draft.details);
    for (const icalrecurrencetype& rule : draft.rules) {
        IcsRecurrenceRule::Verdict verdict;
        if (std::optional<IcsRecurrenceRule> usable = IcsRecurrenceRule::make(rule, draft.start, countBudget_, verdict))
            event->addRule(std::move(*usable));
        // The verdict is looked at whether or not a rule came back. A cut rule is counted apart
        // from the refused ones.
        if (verdict == IcsRecurrenceRule::Verdict::Cut)
            ++problems_.cutRules;
        else if (verdict != IcsRecurrenceRule::Verdict::Usable)
            ++problems_.refusedRules;
    }
    for (const auto& [time, length] : draft.dates)
        event->addDate(keyOf(*event, draft, time), length);
    for (const icaltimetype& time : draft.exclusions) {
        // A bare day given for a timed event excludes by day and not by key, so it does not depend
        // on the event's time of day.
        if (time.is_date && draft.moment.kind != IcsMoment::Kind::Date)
            event->excludeDay(IcsTime::dayOfWallSeconds(IcsTime::wallSeconds(time)));
        else
            event->excludeKey(keyOf(*event, draft, time));
    }
    return event;
}

// The override must have a RECURRENCE-ID. For a single occurrence this only takes the original
// out; build() then adds the override as a single event.
void IcsEventParser::applyOverride(IcsRecurringEvent& event, const Draft& master, const Draft& override)
{
    const std::int64_t key = keyOf(event, master, *override.recurrenceId);
    if (!override.thisAndFuture) {
        event.replaceKey(key);
        return;
    }
    // The override's start, read on the clocks of the event's zone, against the occurrence it replaces.
    std::int64_t startWall = override.moment.seconds;
    if (override.moment.kind == IcsMoment::Kind::Instant)
        startWall = IcsTime::wallSecondsOfInstant(override.moment.seconds, event.zone());
    // The second value is the shift in wall seconds: an occurrence at 09:00 whose override starts
    // at 10:30 gives 5400. Measured between clock times, it does not pick up a change of the
    // zone's offset.
    event.addFutureChange({ key, startWall - event.wallSecondsOfKey(key), override.duration, override.details });
}

// Programs that save an edited event beside its old copy leave two components with one UID; only the newer
// is the event. Of equal copies the first stays.
std::vector<bool> IcsEventParser::supersededDrafts()
{
    std::vector<bool> superseded(drafts_.size());
    std::unordered_map<std::string, std::size_t> newest;
    for (std::size_t i = 0; i < drafts_.size(); ++i) {
        const Draft& draft = drafts_[i];
        if (draft.uid.empty())
            continue;
        // The key of an event itself ends with the line break, while an override's goes on with
        // the time it replaces. So an event and its overrides are never taken for copies of each
        // other, nor are overrides of different occurrences.
        std::string key = draft.uid + '\n';
        if (draft.recurrenceId)
            key += std::to_string(IcsTime::wallSeconds(*draft.recurrenceId));
        auto [found, isFirst] = newest.emplace(std::move(key), i);
        if (isFirst)
            continue;
        const Draft& kept = drafts_[found->second];
        // The change time only decides between equal sequences: sequence 2 beats sequence 1 even
        // with an older stamp. The strict comparison is what keeps the first of equal copies.
        const bool isNewer = std::tie(draft.sequence, draft.changed) > std::tie(kept.sequence, kept.changed);
        // With sequences 1, 3 and 2 in file order, the second copy marks the first as superseded,
        // and the third is then compared with the second and marked itself. Moving the index along
        // with the newest copy makes this work.
        superseded[isNewer ? found->second : i] = true;
        if (isNewer)
            found->second = i;
        ++problems_.olderCopies;
    }
    return superseded;
}

// Goes over the drafts twice, because an override can only be applied once its recurring event
// exists, wherever the two stand in the file.
void IcsEventParser::build()
{
    const std::vector<bool> superseded = supersededDrafts();
    std::vector<std::unique_ptr<IcsRecurringEvent>> recurring;
    // For each UID: its recurring event and the draft it came from.
    std::unordered_map<std::string, std::pair<std::uint32_t, std::size_t>> recurringByUid;
    std::vector<std::optional<std::uint32_t>> recurringOfDraft(drafts_.size());
    for (std::size_t i = 0; i < drafts_.size(); ++i) {
        const Draft& draft = drafts_[i];
        // An override never becomes a recurring event, even if it carries rules or dates of its
        // own.
        if (superseded[i] || draft.recurrenceId || (draft.rules.empty() && draft.dates.empty()))
            continue;
        const auto index = static_cast<std::uint32_t>(recurring.size());
        recurring.push_back(recurringEventOf(draft));
        recurringOfDraft[i] = index;
        // supersededDrafts leaves at most one event without a RECURRENCE-ID for each UID, so no
        // entry is lost here.
        if (!draft.uid.empty())
            recurringByUid.emplace(draft.uid, std::make_pair(index, i));
    }
    for (std::size_t i = 0; i < drafts_.size(); ++i) {
        const Draft& draft = drafts_[i];
        if (superseded[i])
            continue;
        if (recurringOfDraft[i])
            continue;
        // An override without a UID, or whose recurring event is not in the file, finds no master
        // and is added below as a single event.
        auto master = draft.recurrenceId && !draft.uid.empty() ? recurringByUid.find(draft.uid) : recurringByUid.end();
        if (master != recurringByUid.end()) {
            applyOverride(*recurring[master->second.first], drafts_[master->second.second], draft);
            // A change to this and all later occurrences lives in the recurring event; a single
            // event beside it would show the first of them twice.
            if (draft.thisAndFuture)
                continue;
        }
        const IcsMoment end { draft.moment.kind, draft.moment.seconds + draft.duration };
        source_.singles_.push_back({ draft.moment, end, draft.details });
    }
    for (std::unique_ptr<IcsRecurringEvent>& event : recurring) {
        // Sealing comes after the loop above because any later draft may still change a recurring
        // event.
        event->seal();
        // The event's start points to its zone. Where the file defines zones itself, the event is
        // given their table as well.
        if (source_.zones_->hasOwnDefinitions())
            event->keepZones(source_.zones_);
        source_.recurring_.push_back(std::move(event));
    }
}

} // namespace platform

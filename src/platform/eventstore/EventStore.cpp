#include "EventStore.h"

#include <platform/eventstore/files/CalendarCatalog.h>
#include <platform/eventstore/files/CalendarSnapshot.h>
#include <platform/eventstore/files/CalendarSourcePaths.h>
#include <platform/eventstore/ics/IcsTimeZones.h>
#include <platform/eventstore/ics/IcsWindow.h>
#include <platform/eventstore/ics/LibicalLock.h>
#include <platform/eventstore/qt/CalendarAccessDialog.h>
#include <platform/eventstore/qt/CalendarAccessRecord.h>
#include <platform/time/TimeZone.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

    // Calendar times lie between the years 1 and 9999.
    constexpr double earliestInstant = -62135596800.0;
    constexpr double latestInstant = 253402300800.0;

} // namespace

EventStore::EventStore() = default;
EventStore::~EventStore() = default;

AuthorizationStatus EventStore::authorizationStatusForEntityType(EntityType) { return CalendarAccessRecord::status(); }

void EventStore::requestAccessToEntityType(
    EntityType, std::function<void(bool granted, const std::optional<EventError>& error)> completion)
{
    CalendarAccessDialog::ask(std::move(completion));
}

EventPredicate EventStore::predicateForEventsWithStartDate(
    Date startDate, Date endDate, const std::optional<std::vector<std::string>>& calendars) const
{
    return { startDate, endDate, calendars };
}

std::vector<std::shared_ptr<Event>> EventStore::eventsMatchingPredicate(const EventPredicate& predicate) const
{
    // Nothing is read before the user has allowed it.
    if (CalendarAccessRecord::status() != AuthorizationStatus::Authorized)
        return {};
    const double start = predicate.startDate.timeIntervalSinceReferenceDate() + Date::referenceDateSince1970;
    const double end = predicate.endDate.timeIntervalSinceReferenceDate() + Date::referenceDateSince1970;
    if (!std::isfinite(start) || !std::isfinite(end) || end <= start)
        return {};
    const IcsWindow window { static_cast<std::int64_t>(std::floor(std::clamp(start, earliestInstant, latestInstant))),
        static_cast<std::int64_t>(std::ceil(std::clamp(end, earliestInstant, latestInstant))) };
    std::shared_ptr<const CalendarSnapshot> snapshot
        = CalendarCatalog::shared().snapshot(CalendarSourcePaths::current());
    auto libical = LibicalLock::hold();
    // An unknown zone of the user's reads floating times as UTC.
    const icaltimezone* userZone = IcsTimeZones::builtinZoneNamed(TimeZone::currentTimeZoneName());
    return snapshot->events(window, predicate.calendarIdentifiers, userZone);
}

std::vector<std::string> EventStore::defaultCalendarPaths() { return { CalendarSourcePaths::defaultFolder() }; }

void EventStore::overrideCalendarPaths(const std::optional<std::vector<std::string>>& paths)
{
    CalendarSourcePaths::override(paths);
}

} // namespace platform

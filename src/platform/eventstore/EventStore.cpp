#include "EventStore.h"

#include "CalendarSource.h"
#include <platform/eventstore/files/CalendarCatalog.h>
#include <platform/eventstore/files/CalendarSourcePaths.h>
#include <platform/eventstore/qt/CalendarAccessDialog.h>
#include <platform/eventstore/qt/CalendarAccessRecord.h>

#include <cmath>

namespace platform {

namespace {

    // The kinds of source after the files, in the order they were added.
    std::vector<std::shared_ptr<CalendarSource>> addedSources;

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
    const double start = predicate.startDate.timeIntervalSinceReferenceDate();
    const double end = predicate.endDate.timeIntervalSinceReferenceDate();
    if (!std::isfinite(start) || !std::isfinite(end) || end <= start)
        return {};
    std::vector<std::shared_ptr<Event>> events;
    auto collect = [&](CalendarSource& source) {
        source.prepareFetch();
        if (std::shared_ptr<const CalendarSourceSnapshot> snapshot = source.snapshot())
            snapshot->collectEvents(predicate, events);
    };
    collect(*CalendarCatalog::shared());
    for (const std::shared_ptr<CalendarSource>& source : addedSources)
        collect(*source);
    return events;
}

void EventStore::addCalendarSource(std::shared_ptr<CalendarSource> source)
{
    addedSources.push_back(std::move(source));
}

std::vector<std::string> EventStore::defaultCalendarPaths() { return { CalendarSourcePaths::defaultFolder() }; }

void EventStore::overrideCalendarPaths(const std::optional<std::vector<std::string>>& paths)
{
    CalendarSourcePaths::override(paths);
}

} // namespace platform

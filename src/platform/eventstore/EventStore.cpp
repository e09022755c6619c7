/*
 * Answers questions about the user's calendars from the snapshots that the sources hold, without
 * waiting for any reading to finish. Calls that return calendar contents first check that access
 * was granted; fetches then tell each source that one is coming and collect what it has at that
 * moment. The list of sources, the progress of the first reading and the generation counter belong
 * to the process, not to an EventStore object, so all stores share them. None of them is locked.
 */
#include "EventStore.h"

#include "CalendarSource.h"
#include <platform/defaults/UserDefaults.h>
#include <platform/eventstore/files/CalendarCatalog.h>
#include <platform/eventstore/files/CalendarSourcePaths.h>
#include <platform/eventstore/network/SubscriptionAddress.h>
#include <platform/eventstore/qt/CalendarAccessDialog.h>
#include <platform/eventstore/qt/CalendarAccessRecord.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

    // The kinds of source after the files, in the order they were added.
    std::vector<std::shared_ptr<CalendarSource>> addedSources;

    // The first reading of the calendars: when the first fetch began it, and whether it is over.
    std::optional<Date> firstReadingStart;
    // Once true it stays so, which keeps later readings from being taken for the first one.
    bool firstReadingOver = false;

    // What the last look at the store's contents saw, and the generation it gave.
    struct SeenContents {
        // Weak, so that remembering a snapshot does not keep its events in memory after its source
        // has replaced it.
        std::vector<std::weak_ptr<const CalendarSourceSnapshot>> snapshots;
        std::optional<std::vector<std::string>> shown;
        std::uint64_t announced = 0;
    };
    // Empty until the first look with access granted, which therefore always moves the generation
    // on.
    std::optional<SeenContents> seenContents;
    std::uint64_t contentsGenerationSeen = 0;

    bool sameSnapshots(const std::vector<std::weak_ptr<const CalendarSourceSnapshot>>& seen,
        const std::vector<std::shared_ptr<const CalendarSourceSnapshot>>& now)
    {
        // Owners, not addresses: a snapshot made where a freed one stood is another one.
        return seen.size() == now.size()
            && std::equal(seen.begin(), seen.end(), now.begin(), [](const auto& before, const auto& current) {
                   // Two pointers have the same owner when neither orders before the other. This
                   // also works for a snapshot that has since been freed.
                   return !before.owner_before(current) && !current.owner_before(before);
               });
    }

    // The latest snapshot of every source that has one, each told first that a fetch is coming.
    std::vector<std::shared_ptr<const CalendarSourceSnapshot>> preparedSnapshots()
    {
        // The files come first and the added sources follow in order; events and calendars are
        // returned in this order too.
        std::vector<std::shared_ptr<const CalendarSourceSnapshot>> snapshots;
        auto prepare = [&](CalendarSource& source) {
            // Comes before the snapshot is taken, as it may set a source to work: a
            // LoadableCalendarSource looks here whether its module is needed. A source without a
            // snapshot yet is left out.
            source.prepareFetch();
            if (std::shared_ptr<const CalendarSourceSnapshot> snapshot = source.snapshot())
                snapshots.push_back(std::move(snapshot));
        };
        prepare(*CalendarCatalog::shared());
        for (const std::shared_ptr<CalendarSource>& source : addedSources)
            prepare(*source);
        // Set by the first fetch only, after the sources have been told.
        if (!firstReadingOver && !firstReadingStart)
            firstReadingStart = Date::now();
        return snapshots;
    }

    // The identities of the calendars that the user has not switched off; none while none is.
    std::optional<std::vector<std::string>> shownCalendars(
        const std::vector<std::shared_ptr<const CalendarSourceSnapshot>>& snapshots)
    {
        const std::vector<std::string> hidden = UserDefaults::standardUserDefaults()
                                                    ->stringArrayForKey("hiddenCalendars")
                                                    .value_or(std::vector<std::string> {});
        // No value means no filter, whereas an empty list would mean that every calendar is
        // switched off. With "b" hidden among a, b and c, the result is a and c.
        if (hidden.empty())
            return std::nullopt;
        std::vector<std::string> shown;
        for (const std::shared_ptr<const CalendarSourceSnapshot>& snapshot : snapshots) {
            for (const std::shared_ptr<const EventCalendar>& calendar : snapshot->calendars()) {
                if (std::find(hidden.begin(), hidden.end(), calendar->calendarIdentifier()) == hidden.end())
                    shown.push_back(calendar->calendarIdentifier());
            }
        }
        return shown;
    }

} // namespace

EventStore::EventStore() = default;
EventStore::~EventStore() = default;

AuthorizationStatus EventStore::authorizationStatusForEntityType(EntityType) { return CalendarAccessRecord::status(); }

void EventStore::requestAccessToEntityType(
    EntityType, std::function<void(bool granted, const std::optional<EventError>& error)> completion)
{
    CalendarAccessDialog::ask(std::move(completion));
}

void EventStore::requestAccessAgainToEntityType(
    EntityType, std::function<void(bool granted, const std::optional<EventError>& error)> completion)
{
    CalendarAccessDialog::ask(std::move(completion), CalendarAccessDialog::Asking::AgainAfterRefusal);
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
    // An empty, reversed or infinite window returns before the sources are told of a fetch.
    if (!std::isfinite(start) || !std::isfinite(end) || end <= start)
        return {};
    const std::vector<std::shared_ptr<const CalendarSourceSnapshot>> snapshots = preparedSnapshots();
    EventPredicate shown = predicate;
    // Only a predicate without a list is narrowed. One that names its calendars is used as it
    // stands, even if the user has switched some of them off.
    if (!shown.calendarIdentifiers)
        shown.calendarIdentifiers = shownCalendars(snapshots);
    std::vector<std::shared_ptr<Event>> events;
    // The vector shares ownership of the snapshots, so they last until the collecting is done even
    // if a source takes up a newer one.
    for (const std::shared_ptr<const CalendarSourceSnapshot>& snapshot : snapshots)
        snapshot->collectEvents(shown, events);
    return events;
}

std::uint64_t EventStore::contentsGeneration() const
{
    // Without access the number stands still and no source is told of a fetch.
    if (CalendarAccessRecord::status() != AuthorizationStatus::Authorized)
        return contentsGenerationSeen;
    const std::vector<std::shared_ptr<const CalendarSourceSnapshot>> snapshots = preparedSnapshots();
    std::optional<std::vector<std::string>> shown = shownCalendars(snapshots);
    // Read after the sources were told, so a change announced while they were being prepared
    // counts towards this look and does not move the generation again at the next.
    const std::uint64_t announced = CalendarSource::announcedChanges();
    // All three must match. The first look gives 1, a second with nothing changed gives 1 again,
    // and one after a calendar was switched off gives 2.
    if (seenContents && seenContents->announced == announced && seenContents->shown == shown
        && sameSnapshots(seenContents->snapshots, snapshots))
        return contentsGenerationSeen;
    seenContents = SeenContents { { snapshots.begin(), snapshots.end() }, std::move(shown), announced };
    return ++contentsGenerationSeen;
}

std::vector<std::shared_ptr<const EventCalendar>> EventStore::calendarsForEntityType(EntityType) const
{
    if (CalendarAccessRecord::status() != AuthorizationStatus::Authorized)
        return {};
    std::vector<std::shared_ptr<const EventCalendar>> calendars;
    // Listing the calendars counts as a fetch as well, so it can start the first reading.
    for (const std::shared_ptr<const CalendarSourceSnapshot>& snapshot : preparedSnapshots())
        calendars.insert(calendars.end(), snapshot->calendars().begin(), snapshot->calendars().end());
    return calendars;
}

std::vector<PendingCalendar> EventStore::pendingCalendars() const
{
    if (CalendarAccessRecord::status() != AuthorizationStatus::Authorized)
        return {};
    std::vector<PendingCalendar> pending;
    // Only added sources are asked, and they are not told of a fetch; this call sets no reading
    // going.
    for (const std::shared_ptr<CalendarSource>& source : addedSources) {
        std::vector<PendingCalendar> more = source->pendingCalendars();
        pending.insert(pending.end(), more.begin(), more.end());
    }
    return pending;
}

void EventStore::addCalendarSource(std::shared_ptr<CalendarSource> source)
{
    addedSources.push_back(std::move(source));
}

void EventStore::removeCalendarSource(const std::shared_ptr<CalendarSource>& source)
{
    // Compares pointers, so the caller must pass the same source object that it added.
    std::erase(addedSources, source);
}

bool EventStore::isReadingCalendars()
{
    return CalendarCatalog::shared()->isReading()
        || std::any_of(
            addedSources.begin(), addedSources.end(), [](const auto& source) { return source->isReading(); });
}

std::optional<Date> EventStore::firstReadingStartDate()
{
    // The end of the first reading is noticed here, when somebody asks, not at the moment it
    // happens. A first fetch that left nothing to read gives no date at all.
    if (firstReadingStart && !isReadingCalendars()) {
        firstReadingOver = true;
        firstReadingStart.reset();
    }
    return firstReadingStart;
}

// Fetch before calling this: a source that has not been told of a fetch may not be reading yet,
// and the wait would end at once.
void EventStore::waitUntilCalendarsAreRead()
{
    // Sleeps until an event arrives, then looks again. The loop must run because results can be
    // delivered on the main thread, as LoadableCalendarSource does. Without an application object
    // there is no waiting, even while sources still read.
    while (isReadingCalendars() && QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

bool EventStore::isCalendarAddress(const std::string& address)
{
    return SubscriptionAddress::fetchable(address).has_value();
}

std::string EventStore::maskedCalendarAddress(const std::string& address)
{
    return SubscriptionAddress::masked(address);
}

std::vector<std::string> EventStore::defaultCalendarPaths() { return { CalendarSourcePaths::defaultFolder() }; }

void EventStore::overrideCalendarPaths(const std::optional<std::vector<std::string>>& paths)
{
    CalendarSourcePaths::override(paths);
}

} // namespace platform

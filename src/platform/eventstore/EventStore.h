#pragma once

#include "Event.h"
#include "PendingCalendar.h"
#include <platform/core/Date.h>
#include <platform/core/NotificationName.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class CalendarSource;

// Posted on the main thread when the events the store would return may have changed: the calendars were
// read for the first time, or anew after a change.
inline constexpr NotificationName EventStoreChangedNotification { "EventStoreChangedNotification" };

enum class EntityType { Event = 0 };

enum class AuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

struct EventError {
    std::string message;
};

struct EventPredicate {
    Date startDate;
    Date endDate;
    // No list: all calendars.
    std::optional<std::vector<std::string>> calendarIdentifiers;
};

// The user's events, from calendar sources of several kinds: first the iCalendar files below the calendar
// folders (the store's "calendarPaths", else $XDG_DATA_HOME/velmora/calendars), then the sources added with
// addCalendarSource. Files are parsed once per change and kept; fetching works from memory. Access is
// recorded in $XDG_CONFIG_HOME/velmora/calendar-access.
class EventStore {
public:
    EventStore();
    ~EventStore();

    static AuthorizationStatus authorizationStatusForEntityType(EntityType type);
    // Asks the user once in a small dialog and keeps the answer. The completion may run on another thread.
    void requestAccessToEntityType(
        EntityType type, std::function<void(bool granted, const std::optional<EventError>& error)> completion);
    // Asks again after the user refused (the preferences' "Allow access…"): the dialog shows, and its answer
    // replaces the refusal.
    void requestAccessAgainToEntityType(
        EntityType type, std::function<void(bool granted, const std::optional<EventError>& error)> completion);

    EventPredicate predicateForEventsWithStartDate(
        Date startDate, Date endDate, const std::optional<std::vector<std::string>>& calendars) const;
    // The occurrences that overlap the window, from every source, in the order of the sources. A predicate
    // over all calendars leaves out those the user has switched off (the store's "hiddenCalendars").
    std::vector<std::shared_ptr<Event>> eventsMatchingPredicate(const EventPredicate& predicate) const;
    // Moves on whenever a fetch may answer a predicate differently than before: a source has a new snapshot or
    // announced a change, or calendars were switched off or on. As a fetch does, it first tells each source
    // that a fetch is coming. The same generation answers the same predicate with the same events.
    std::uint64_t contentsGeneration() const;
    // Every calendar found, from every source, switched off or not; none before access is allowed.
    std::vector<std::shared_ptr<const EventCalendar>> calendarsForEntityType(EntityType type) const;
    // The calendars asked for that have given nothing yet (a subscription being fetched for the first time, or
    // whose server failed); none before access is allowed.
    std::vector<PendingCalendar> pendingCalendars() const;

    // Adds a kind of calendar source after the files (main thread; at start, where adapters are installed).
    static void addCalendarSource(std::shared_ptr<CalendarSource> source);
    // Takes one out again (at the end, while the application still exists; tests).
    static void removeCalendarSource(const std::shared_ptr<CalendarSource>& source);

    // Whether an address can be subscribed to ("calendarURLs"): https, http or webcal, with a host.
    static bool isCalendarAddress(const std::string& address);
    // The address as lists and lines show it: any user name and password in it masked.
    static std::string maskedCalendarAddress(const std::string& address);

    // Calendars are read in the background and a fetch answers with what is known. Tools and tests that
    // want the calendars as they are on disk fetch once and then wait, running the event loop, until no
    // source is reading any more. The program never waits.
    static bool isReadingCalendars();
    // When the first fetch set the calendars' first reading going, while that reading is under way; none
    // before it and once it is over (later readings replace what is shown, which stays meanwhile).
    static std::optional<Date> firstReadingStartDate();
    static void waitUntilCalendarsAreRead();

    // Where calendars are read from while the store has no "calendarPaths": $XDG_DATA_HOME/velmora/calendars.
    static std::vector<std::string> defaultCalendarPaths();
    // Replaces the calendar sources of every store in this process (tools); nullopt: the store's setting.
    static void overrideCalendarPaths(const std::optional<std::vector<std::string>>& paths);
};

} // namespace platform

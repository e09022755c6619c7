// TEMPORARY local stand-in, never committed.
#include "EventStore.h"
namespace platform {
EventStore::EventStore() = default;
EventStore::~EventStore() = default;
// The answer is Denied for every type, so a view that fetches only when Authorized stays empty.
AuthorizationStatus EventStore::authorizationStatusForEntityType(EntityType) { return AuthorizationStatus::Denied; }
// The callback runs before this returns, with false and no error. It must not be empty, or calling
// it throws std::bad_function_call.
void EventStore::requestAccessToEntityType(EntityType, std::function<void(bool, const std::optional<EventError>&)> c) { c(false, std::nullopt); }
EventPredicate EventStore::predicateForEventsWithStartDate(Date s, Date e, const std::optional<std::vector<std::string>>& c) const { return { s, e, c }; }
std::vector<std::shared_ptr<Event>> EventStore::eventsMatchingPredicate(const EventPredicate&) const { return {}; }
void EventStore::overrideCalendarPaths(const std::optional<std::vector<std::string>>&) {}
std::vector<std::string> EventStore::defaultCalendarPaths() { return {}; }
}

#include "CalendarSource.h"

#include "EventStore.h"
#include <platform/core/NotificationCenter.h>

#include <atomic>

namespace platform {

namespace {
    std::atomic<std::uint64_t> changesAnnounced { 0 };
}

void CalendarSource::announceChange()
{
    changesAnnounced.fetch_add(1);
    NotificationCenter::defaultCenter().postNotificationName(EventStoreChangedNotification, std::nullopt);
}

std::uint64_t CalendarSource::announcedChanges() { return changesAnnounced.load(); }

} // namespace platform

/*
 * Tells of a source's new data by posting the store's change notification.
 */
#include "CalendarSource.h"

#include "EventStore.h"
#include <platform/core/NotificationCenter.h>

namespace platform {

void CalendarSource::announceChange()
{
    NotificationCenter::defaultCenter().postNotificationName(EventStoreChangedNotification, std::nullopt);
}

} // namespace platform

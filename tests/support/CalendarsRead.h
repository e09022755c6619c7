#pragma once

#include "Wait.h"

#include <platform/core/Date.h>
#include <platform/eventstore/EventStore.h>

namespace testing_support {

// The store reads the calendars in the background, from the first fetch on: one fetch, then a wait until
// no calendar source is reading, after which the store answers with the calendars as they are now.
inline bool calendarsRead()
{
    platform::EventStore store;
    store.eventsMatchingPredicate(
        store.predicateForEventsWithStartDate(platform::Date(0), platform::Date(86400), std::nullopt));
    return waitUntil([] { return !platform::EventStore::isReadingCalendars(); });
}

} // namespace testing_support

#pragma once

#include "CalendarSourceSnapshot.h"
#include "PendingCalendar.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// One kind of place the store's calendars come from: the files and folders of "calendarPaths" are one
// kind; Evolution Data Server and subscribed URLs plug in beside them (EventStore::addCalendarSource).
// A source does its reading off the main thread and publishes each complete state as a snapshot; the
// store answers every fetch from the sources' latest snapshots and never waits for one.
class CalendarSource {
public:
    virtual ~CalendarSource() = default;

    // Called on the main thread before every fetch, and only once the user has allowed calendar access:
    // a cheap look at what the source should read (its settings, a change it was told of), which starts
    // reading elsewhere when that is due. Never blocks.
    virtual void prepareFetch() = 0;
    // The latest complete snapshot; nullptr before the first. Never blocks.
    virtual std::shared_ptr<const CalendarSourceSnapshot> snapshot() const = 0;
    // A reading is under way or due, after which snapshot() may return something new (tools and tests
    // wait for its end; the program never does).
    virtual bool isReading() const = 0;
    // The calendars it has nothing of yet; most sources have none.
    virtual std::vector<PendingCalendar> pendingCalendars() const { return {}; }
    // How many changes all sources have announced so far.
    static std::uint64_t announcedChanges();

protected:
    // Says that snapshot() returns something new, or that its events may have changed: the store posts
    // EventStoreChangedNotification on the main thread. Safe from any thread.
    static void announceChange();
};

} // namespace platform

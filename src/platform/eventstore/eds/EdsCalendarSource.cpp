/*
 * Hands calendars read on another thread to the main thread. The first prepareFetch() starts the
 * loop and, on its thread, a registry watch; a state that the watch publishes is put in the inbox,
 * and a task on the main thread turns it into a snapshot and announces it. The queries answer from
 * the last delivery.
 */
#include "EdsCalendarSource.h"

#include "EdsMainLoop.h"
#include "EdsRegistryWatch.h"
#include <platform/core/MainThread.h>
#include <platform/eventstore/index/CalendarSnapshot.h>

#include <mutex>
#include <optional>

namespace platform {

// What the EDS thread hands over, and what the main thread took of it.
struct EdsCalendarSource::Inbox {
    // Guards arrived alone; the fields after it belong to the main thread.
    std::mutex mutex;
    std::optional<EdsRegistryWatch::State> arrived;
    std::shared_ptr<const CalendarSourceSnapshot> snapshot;
    std::set<std::string> reachable;
    bool settled = false;

    // Main thread.
    bool deliver()
    {
        std::optional<EdsRegistryWatch::State> state;
        {
            std::lock_guard lock(mutex);
            // A newer state overwrites one not yet delivered, so of two tasks queued for two
            // states the second may find nothing and announce nothing.
            state.swap(arrived);
        }
        if (!state)
            return false;
        snapshot = CalendarSnapshot::withCalendars(state->calendars);
        reachable = std::move(state->reachable);
        settled = state->settled;
        return true;
    }
};

EdsCalendarSource::EdsCalendarSource()
    : inbox_(std::make_shared<Inbox>())
{
}

EdsCalendarSource::~EdsCalendarSource()
{
    if (!loop_)
        return;
    // The watch goes on the loop's thread, where its connections are used; dropping the loop runs
    // this queued work before the thread stops.
    loop_->invoke([this] { watch_.reset(); });
    loop_.reset();
}

void EdsCalendarSource::prepareFetch()
{
    if (loop_)
        return;
    loop_ = std::make_unique<EdsMainLoop>();
    loop_->invoke([this, inbox = std::weak_ptr<Inbox>(inbox_)] {
        watch_ = std::make_unique<EdsRegistryWatch>(*loop_, [inbox](EdsRegistryWatch::State state) {
            if (auto shared = inbox.lock()) {
                std::lock_guard lock(shared->mutex);
                shared->arrived = std::move(state);
            }
            performOnMainThread([inbox] {
                if (auto alive = inbox.lock(); alive && alive->deliver())
                    announceChange();
            });
        });
        watch_->start();
    });
}

std::shared_ptr<const CalendarSourceSnapshot> EdsCalendarSource::snapshot() const { return inbox_->snapshot; }

bool EdsCalendarSource::isReachable(const std::string& uid) const { return inbox_->reachable.contains(uid); }

bool EdsCalendarSource::isSettled() const { return inbox_->settled; }

bool EdsCalendarSource::isReading() const { return loop_ && !inbox_->settled; }

} // namespace platform

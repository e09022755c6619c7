#include "EdsCalendarSource.h"

#include "EdsMainLoop.h"
#include "EdsRegistryWatch.h"
#include <platform/core/MainThread.h>

#include <mutex>
#include <optional>

namespace platform {

// What the EDS thread hands over, and what the main thread took of it.
struct EdsCalendarSource::Inbox {
    std::mutex mutex;
    std::optional<EdsRegistryWatch::State> arrived;
    EdsRegistryWatch::State current;
    std::function<void()> changed;

    void deliver()
    {
        {
            std::lock_guard lock(mutex);
            if (!arrived)
                return;
            current = std::move(*arrived);
            arrived.reset();
        }
        if (changed)
            changed();
    }
};

EdsCalendarSource::EdsCalendarSource(std::function<void()> changed)
    : inbox_(std::make_shared<Inbox>())
{
    inbox_->changed = std::move(changed);
}

EdsCalendarSource::~EdsCalendarSource()
{
    if (!loop_)
        return;
    loop_->invoke([this] { watch_.reset(); });
    loop_.reset();
}

void EdsCalendarSource::start()
{
    if (loop_)
        return;
    loop_ = std::make_unique<EdsMainLoop>();
    loop_->invoke([this, inbox = std::weak_ptr<Inbox>(inbox_)] {
        watch_ = std::make_unique<EdsRegistryWatch>(*loop_, [inbox](EdsRegistryWatch::State state) {
            auto shared = inbox.lock();
            if (!shared)
                return;
            {
                std::lock_guard lock(shared->mutex);
                shared->arrived = std::move(state);
            }
            performOnMainThread([inbox] {
                if (auto alive = inbox.lock())
                    alive->deliver();
            });
        });
        watch_->start();
    });
}

const std::vector<IcsCalendarContents>& EdsCalendarSource::calendars() const { return inbox_->current.calendars; }

bool EdsCalendarSource::isReachable(const std::string& uid) const { return inbox_->current.reachable.contains(uid); }

} // namespace platform

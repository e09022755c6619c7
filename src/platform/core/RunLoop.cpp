#include "RunLoop.h"

#include "Timer.h"
#include <platform/core/qt/TimerImpl.h>

#include <algorithm>

namespace platform {

RunLoop RunLoop::main_;

// Everything runs on the main thread, so the current run loop is the main one.
RunLoop& RunLoop::currentRunLoop() { return main_; }

RunLoop& RunLoop::mainRunLoop() { return main_; }

void RunLoop::addTimer(const std::shared_ptr<Timer>& timer, RunLoopMode mode)
{
    if (!timer || !timer->isValid())
        return;
    if (std::find(timers_.begin(), timers_.end(), timer) == timers_.end())
        timers_.push_back(timer);
    timer->impl().schedule(mode);
}

RunLoopMode RunLoop::currentMode() const { return mode_; }

void RunLoop::enterTrackingMode() { changeMode(RunLoopMode::EventTracking); }

void RunLoop::exitTrackingMode() { changeMode(RunLoopMode::Default); }

void RunLoop::changeMode(RunLoopMode mode)
{
    mode_ = mode;
    for (const auto& timer : timers_)
        timer->impl().runLoopModeChanged(mode);
}

void RunLoop::removeTimer(const Timer& timer)
{
    auto found = std::find_if(timers_.begin(), timers_.end(), [&](const auto& held) { return held.get() == &timer; });
    if (found == timers_.end())
        return;
    // Released only once it is out of the list, in case this was the last hold on it.
    auto released = std::move(*found);
    timers_.erase(found);
}

} // namespace platform

#include "Clock.h"

#include "SystemClock.h"

namespace platform {

namespace {
    // Null while the system clock is in use.
    std::shared_ptr<Clock> installedClock;
}

void Clock::install(std::shared_ptr<Clock> clock) { installedClock = std::move(clock); }

std::shared_ptr<Clock> Clock::installed()
{
    if (installedClock)
        return installedClock;
    return std::make_shared<SystemClock>();
}

} // namespace platform

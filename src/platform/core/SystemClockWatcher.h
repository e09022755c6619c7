#pragma once

#include "NotificationName.h"

#include <functional>
#include <memory>

namespace platform {

// Posted on the local notification center when the wall clock moved other than by running on.
inline constexpr NotificationName SystemClockDidChangeNotification { "NSSystemClockDidChangeNotification" };

// Tells when the wall clock jumps: set by hand or by the time service, and when the machine wakes from
// sleep, which the system counts as a change of the clock too. Timers that wait on the monotonic clock miss
// both; whoever waits for a wall-clock instant looks again when onChange runs (main thread).
class SystemClockWatcher {
public:
    explicit SystemClockWatcher(std::function<void()> onChange);
    ~SystemClockWatcher();
    SystemClockWatcher(const SystemClockWatcher&) = delete;
    SystemClockWatcher& operator=(const SystemClockWatcher&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform

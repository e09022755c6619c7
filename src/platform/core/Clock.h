#pragma once

#include <memory>

namespace platform {

// Where Date::now() comes from. The system clock is installed by default; tests install their own.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the reference date (2001-01-01 00:00:00 UTC).
    virtual double now() const = 0;

    // Replaces the clock used by Date::now(); nullptr restores the system clock.
    static void install(std::shared_ptr<Clock> clock);
    static std::shared_ptr<Clock> installed();
};

} // namespace platform

#pragma once

#include <platform/core/Clock.h>
#include <platform/core/Date.h>

#include <memory>

namespace testing_support {

// A clock that stands still until a test moves it. Installed for the life of the object.
class FakeClock final : public platform::Clock {
public:
    static std::shared_ptr<FakeClock> install(double secondsSinceReferenceDate)
    {
        auto clock = std::make_shared<FakeClock>(secondsSinceReferenceDate);
        platform::Clock::install(clock);
        return clock;
    }
    explicit FakeClock(double seconds)
        : seconds_(seconds)
    {
    }
    double now() const override { return seconds_; }
    void set(double seconds) { seconds_ = seconds; }
    void advance(double seconds) { seconds_ += seconds; }

private:
    double seconds_;
};

// Restores the system clock when a test ends.
struct ClockGuard {
    ~ClockGuard() { platform::Clock::install(nullptr); }
};

} // namespace testing_support

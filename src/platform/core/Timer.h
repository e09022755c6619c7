#pragma once

#include "Date.h"

#include <functional>
#include <memory>

namespace platform {

enum class Repeats { No, Yes };

// A timer fires at its fire date and, when repeating, at fire date + k × interval for whole k, so it
// never drifts. It fires only once added to a run loop, and only in the modes it was added to.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    // A placeholder that is never scheduled.
    Timer();
    Timer(Date fireDate, double interval, std::function<void()> action, Repeats repeats);
    ~Timer();

    Date fireDate() const;
    // The next firing is at date, and a repeating timer's later ones at date + k × interval from then on.
    void setFireDate(Date date);
    double timeInterval() const;
    bool repeats() const;
    bool isValid() const;
    void invalidate();
    // Runs the action now; a repeating timer keeps its schedule.
    void fire();

    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace platform

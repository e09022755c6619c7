#pragma once

// Internal to the platform: the state of a Timer, shared by Timer.cpp and RunLoop.cpp.

#include "../RunLoop.h"
#include "../Timer.h"

#include <QPointer>
#include <QTimer>

namespace platform {

struct Timer::Impl {
    Impl(Timer& owner, Date fireDate, double interval, std::function<void()> action, Repeats repeats);
    ~Impl();

    // Added to the run loop in one more mode: waits for the fire date.
    void schedule(RunLoopMode mode);
    // A timer that came due in a mode it does not fire in fires once the loop is in one of its modes.
    void runLoopModeChanged(RunLoopMode mode);
    void stop();

    Timer& owner;
    // Fire dates lie on the grid firstFireDate + k × interval.
    Date firstFireDate;
    Date fireDate;
    double interval;
    std::function<void()> action;
    bool repeats;
    bool valid;
    bool inDefaultMode = false;
    bool inTrackingMode = false;
    bool waitingForMode = false;
    QPointer<QTimer> qtimer;

private:
    void arm(double delaySeconds);
    void wake();
    bool firesIn(RunLoopMode mode) const;
    void moveToGridPointAfter(Date date);
};

} // namespace platform

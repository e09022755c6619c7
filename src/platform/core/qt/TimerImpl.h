#pragma once

// Internal to the platform: the state of a Timer, shared by Timer.cpp and RunLoop.cpp.

#include <platform/core/RunLoop.h>
#include <platform/core/Timer.h>

#include <QElapsedTimer>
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
    // Moves the fire date, and the grid of a repeating timer with it.
    void reschedule(Date date);

    Timer& owner;
    // Fire dates lie on the grid firstFireDate + k × interval, for any whole k: a clock set back before the first fire
    // date takes the timer to grid points before it.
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
    // The wall-clock time at which the Qt timer was last started, and the real time since: together they tell how
    // far the wall clock was set back meanwhile.
    Date armedAt;
    QElapsedTimer sinceArmed;

private:
    void arm(double delaySeconds);
    void wake();
    bool firesIn(RunLoopMode mode) const;
    void moveToGridPointAfter(Date date);
};

} // namespace platform

#include "Timer.h"

#include "RunLoop.h"
#include <platform/core/qt/TimerImpl.h>

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
    // As the toolkit does: a repeating timer never fires more often than this.
    constexpr double shortestInterval = 0.0001;
    // Qt takes whole milliseconds in an int; a later fire date is reached by waking once a day to look again.
    constexpr double longestWaitMilliseconds = 86'400'000;
}

Timer::Impl::Impl(Timer& owner, Date fireDate, double interval, std::function<void()> action, Repeats repeats)
    : owner(owner)
    , firstFireDate(fireDate)
    , fireDate(fireDate)
    , interval(repeats == Repeats::Yes ? std::max(interval, shortestInterval) : 0)
    , action(std::move(action))
    , repeats(repeats == Repeats::Yes)
    , valid(static_cast<bool>(this->action))
{
}

// The timer may go while its Qt timer is delivering the timeout that fired it.
Timer::Impl::~Impl()
{
    if (!qtimer)
        return;
    qtimer->stop();
    qtimer->disconnect();
    qtimer->deleteLater();
}

void Timer::Impl::schedule(RunLoopMode mode)
{
    if (!valid)
        return;
    inDefaultMode = inDefaultMode || mode != RunLoopMode::EventTracking;
    inTrackingMode = inTrackingMode || mode != RunLoopMode::Default;
    if (!qtimer)
        arm(fireDate.timeIntervalSinceReferenceDate() - Date::now().timeIntervalSinceReferenceDate());
    else
        runLoopModeChanged(RunLoop::mainRunLoop().currentMode());
}

void Timer::Impl::runLoopModeChanged(RunLoopMode mode)
{
    if (valid && waitingForMode && firesIn(mode))
        arm(0);
}

void Timer::Impl::stop()
{
    valid = false;
    if (qtimer)
        qtimer->stop();
}

void Timer::Impl::reschedule(Date date)
{
    firstFireDate = date;
    fireDate = date;
    waitingForMode = false;
    // Not in a run loop yet: the wait starts when it is added.
    if (valid && (inDefaultMode || inTrackingMode))
        arm(date.timeIntervalSinceReferenceDate() - Date::now().timeIntervalSinceReferenceDate());
}

bool Timer::Impl::firesIn(RunLoopMode mode) const
{
    return mode == RunLoopMode::EventTracking ? inTrackingMode : inDefaultMode;
}

void Timer::Impl::arm(double delaySeconds)
{
    if (!qtimer) {
        // Without an application there is no event loop to fire in.
        if (!QCoreApplication::instance())
            return;
        // Owned by the application as well, so that it goes before the event loop does.
        qtimer = new QTimer(QCoreApplication::instance());
        qtimer->setSingleShot(true);
        qtimer->setTimerType(Qt::PreciseTimer);
        QObject::connect(qtimer, &QTimer::timeout, qtimer, [this] { wake(); });
    }
    // Rounded up, so that the wait does not end before the fire date.
    double milliseconds = delaySeconds > 0 ? std::min(std::ceil(delaySeconds * 1000), longestWaitMilliseconds) : 0;
    armedAt = Date::now();
    sinceArmed.start();
    qtimer->start(static_cast<int>(milliseconds));
}

void Timer::Impl::moveToGridPointAfter(Date date)
{
    double elapsed = date.timeIntervalSinceReferenceDate() - firstFireDate.timeIntervalSinceReferenceDate();
    double steps = std::floor(elapsed / interval) + 1;
    fireDate = firstFireDate.dateByAddingTimeInterval(steps * interval);
    while (fireDate <= date)
        fireDate = firstFireDate.dateByAddingTimeInterval(++steps * interval);
}

// Qt's timers count on the monotonic clock and the fire dates are wall-clock instants, so each wake-up compares
// the fire date with the clock afresh: a clock set forward fires at once, a clock set back waits for the fire date, or
// a repeating timer for the grid point that then comes next. The monotonic clock stands still while the machine is
// suspended; as each wait is for one fire date, a repeating timer fires at most an interval after the resume.
void Timer::Impl::wake()
{
    if (!valid)
        return;
    Date now = Date::now();
    double ahead = fireDate.timeIntervalSinceReferenceDate() - now.timeIntervalSinceReferenceDate();
    // What would be left to wait had the clock not been set back since the Qt timer started.
    double plannedAhead = fireDate.timeIntervalSinceReferenceDate() - armedAt.timeIntervalSinceReferenceDate()
        - static_cast<double>(sinceArmed.elapsed()) / 1000;
    if (repeats && ahead > interval && plannedAhead <= interval)
        // The clock went back, and the wait grew past an interval because of it: wait for the grid point that now
        // comes next, not for the one the clock had been heading to. Before the first firing too, as a clock set back
        // just after the timer was made would otherwise stop it for as long as the clock went back.
        moveToGridPointAfter(now.dateByAddingTimeInterval(-interval));
    if (now < fireDate) {
        arm(fireDate.timeIntervalSinceReferenceDate() - now.timeIntervalSinceReferenceDate());
        return;
    }
    if (!firesIn(RunLoop::mainRunLoop().currentMode())) {
        waitingForMode = true;
        return;
    }
    waitingForMode = false;
    // The action may invalidate the timer and so release the run loop's hold on it.
    auto keepAlive = owner.weak_from_this().lock();
    if (repeats) {
        // Fire dates missed by a late wake-up or a clock set forward are skipped, not made up for.
        moveToGridPointAfter(now);
        arm(fireDate.timeIntervalSinceReferenceDate() - now.timeIntervalSinceReferenceDate());
    }
    action();
    if (!repeats)
        owner.invalidate();
}

Timer::Timer()
    : impl_(std::make_unique<Impl>(*this, Date(), 0, nullptr, Repeats::No))
{
}

Timer::Timer(Date fireDate, double interval, std::function<void()> action, Repeats repeats)
    : impl_(std::make_unique<Impl>(*this, fireDate, interval, std::move(action), repeats))
{
}

Timer::~Timer() = default;

Date Timer::fireDate() const { return impl_->fireDate; }

void Timer::setFireDate(Date date)
{
    if (impl_->valid)
        impl_->reschedule(date);
}

double Timer::timeInterval() const { return impl_->interval; }

bool Timer::repeats() const { return impl_->repeats; }

bool Timer::isValid() const { return impl_->valid; }

void Timer::invalidate()
{
    if (!impl_->valid)
        return;
    impl_->stop();
    // May destroy this timer: nothing of it is touched afterwards.
    RunLoop::mainRunLoop().removeTimer(*this);
}

void Timer::fire()
{
    if (!impl_->valid)
        return;
    auto keepAlive = weak_from_this().lock();
    impl_->action();
    if (!impl_->repeats)
        invalidate();
}

} // namespace platform

#include "SystemClockWatcher.h"

#include "FaultLine.h"

#include <QSocketNotifier>

#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

namespace platform {

// A timer on the wall clock set far ahead with TFD_TIMER_CANCEL_ON_SET: the system cancels it, and so wakes
// its reader, whenever the clock is set or resumes after a sleep. Each wake-up sets it again.
struct SystemClockWatcher::Impl {
    std::function<void()> onChange;
    int descriptor = -1;
    std::unique_ptr<QSocketNotifier> notifier;

    bool arm() const
    {
        itimerspec far {};
        far.it_value.tv_sec = INT32_MAX;
        return timerfd_settime(descriptor, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &far, nullptr) == 0;
    }

    void readable()
    {
        std::uint64_t expirations = 0;
        // ECANCELED is the news; the read is what lets the timer be set again.
        if (::read(descriptor, &expirations, sizeof expirations) < 0 && errno != ECANCELED && errno != EAGAIN)
            return;
        if (!arm()) {
            reportFault(std::string("cannot watch the clock any longer: ") + std::strerror(errno));
            notifier->setEnabled(false);
        }
        onChange();
    }
};

SystemClockWatcher::SystemClockWatcher(std::function<void()> onChange)
    : impl_(std::make_unique<Impl>())
{
    impl_->onChange = std::move(onChange);
    impl_->descriptor = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (impl_->descriptor < 0 || !impl_->arm()) {
        reportFault(std::string("cannot watch the clock for jumps: ") + std::strerror(errno));
        return;
    }
    impl_->notifier = std::make_unique<QSocketNotifier>(impl_->descriptor, QSocketNotifier::Read);
    QObject::connect(impl_->notifier.get(), &QSocketNotifier::activated, impl_->notifier.get(),
        [impl = impl_.get()] { impl->readable(); });
}

SystemClockWatcher::~SystemClockWatcher()
{
    impl_->notifier.reset();
    if (impl_->descriptor >= 0)
        ::close(impl_->descriptor);
}

} // namespace platform

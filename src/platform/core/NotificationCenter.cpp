/*
 * Delivers notifications within the process. A post on the application's thread calls the matching
 * observers before it returns, while one from another thread is queued to that thread's event
 * loop. Delivery walks a copy of the matching observers and checks each against the live list just
 * before its call. The list has no lock, so observers are to be added and removed on the
 * application's thread.
 */
#include "NotificationCenter.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <mutex>
#include <vector>

namespace platform {

namespace {

    // Lives as long as the process: posts may come from worker threads until the very end.
    NotificationCenter* defaultInstance = nullptr;
    std::once_flag defaultInstanceMade;

    // Without an application there is no event loop to queue to, so any thread counts as the main
    // one and delivers directly.
    bool isMainThread()
    {
        QCoreApplication* application = QCoreApplication::instance();
        return !application || QThread::currentThread() == application->thread();
    }

} // namespace

struct NotificationCenter::Impl {
    struct Observer {
        // Names one registration. The observer pointer cannot, since one observer may register
        // several times, or be removed and added again during a delivery.
        unsigned long long serial;
        const void* observer;
        std::string name;
        std::optional<std::string> object;
        std::function<void(const Notification&)> callback;
    };
    std::vector<Observer> observers;
    unsigned long long nextSerial = 0;

    bool isStillObserving(unsigned long long serial) const
    {
        return std::any_of(observers.begin(), observers.end(), [&](const Observer& o) { return o.serial == serial; });
    }
};

NotificationCenter::NotificationCenter()
    : impl_(std::make_unique<Impl>())
{
}

NotificationCenter::~NotificationCenter() = default;

NotificationCenter& NotificationCenter::defaultCenter()
{
    // The first call may come from several threads at once; call_once lets just one of them create
    // the instance.
    std::call_once(defaultInstanceMade, [] { defaultInstance = new NotificationCenter; });
    return *defaultInstance;
}

void NotificationCenter::addObserver(const void* observer, const std::string& name,
    const std::optional<std::string>& object, std::function<void(const Notification&)> callback)
{
    impl_->observers.push_back({ impl_->nextSerial++, observer, name, object, std::move(callback) });
}

// Drops all registrations of this pointer, whatever their name or object. The pointer is only
// compared, never followed.
void NotificationCenter::removeObserver(const void* observer)
{
    std::erase_if(impl_->observers, [observer](const Impl::Observer& o) { return o.observer == observer; });
}

void NotificationCenter::postNotificationName(const std::string& name, const std::optional<std::string>& object)
{
    Notification notification { name, object };
    if (isMainThread()) {
        deliver(notification);
        return;
    }
    // The notification is captured by value because the queued call runs after this method has
    // returned.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [this, notification] { deliver(notification); }, Qt::QueuedConnection);
}

// Observers may add or remove observers from their callback; those removed before their turn are not
// called, those added are called from the next notification on.
void NotificationCenter::deliver(const Notification& notification)
{
    // Copies rather than references: a callback that adds an observer may reallocate the list, and
    // one that removes itself would otherwise destroy the function that is running.
    std::vector<Impl::Observer> matching;
    for (const auto& observer : impl_->observers) {
        // An observer for object "a" gets only posts with "a", not those without an object; one
        // without an object gets every post of the name.
        if (observer.name == notification.name && (!observer.object || observer.object == notification.object))
            matching.push_back(observer);
    }
    for (const auto& observer : matching) {
        if (impl_->isStillObserving(observer.serial))
            observer.callback(notification);
    }
}

} // namespace platform

/*
 * Hands each posted notification to the observers on the main thread: a post made there goes
 * straight through deliver, and one from another thread is queued for the application's thread.
 * The observer list has no lock, so it relies on being read and changed on the main thread alone.
 */
#include "NotificationCenter.h"

#include "NotificationObservers.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <mutex>

namespace platform {

namespace {

    // Lives as long as the process: posts may come from worker threads until the very end.
    NotificationCenter* defaultInstance = nullptr;
    std::once_flag defaultInstanceMade;

    bool isMainThread()
    {
        // With no application there is no event loop to queue on, so the caller counts as the main
        // thread and is served in place.
        QCoreApplication* application = QCoreApplication::instance();
        return !application || QThread::currentThread() == application->thread();
    }

} // namespace

struct NotificationCenter::Impl {
    NotificationObservers observers;
};

NotificationCenter::NotificationCenter()
    : impl_(std::make_unique<Impl>())
{
}

NotificationCenter::~NotificationCenter() = default;

NotificationCenter& NotificationCenter::defaultCenter()
{
    // The first call may come from several threads at once; call_once lets one of them build the
    // instance while the others wait.
    std::call_once(defaultInstanceMade, [] { defaultInstance = new NotificationCenter; });
    return *defaultInstance;
}

void NotificationCenter::addObserver(const void* observer, NotificationName name,
    const std::optional<std::string>& object, std::function<void(const Notification&)> callback)
{
    impl_->observers.add(observer, std::string(name.name()), object, std::move(callback));
}

void NotificationCenter::removeObserver(const void* observer) { impl_->observers.remove(observer); }

void NotificationCenter::postNotificationName(NotificationName name, const std::optional<std::string>& object)
{
    Notification notification = Notification::of(name, object);
    if (isMainThread()) {
        deliver(notification);
        return;
    }
    // The notification is captured by value because this call returns before the lambda runs.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [this, notification] { deliver(notification); }, Qt::QueuedConnection);
}

void NotificationCenter::deliver(const Notification& notification) { impl_->observers.deliver(notification); }

} // namespace platform

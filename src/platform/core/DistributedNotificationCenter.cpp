#include "DistributedNotificationCenter.h"

#include "Locale.h"
#include <platform/core/qt/DBusNotificationBridge.h>

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

    // Lives as long as the process: observers may be added and posts made until the very end, and the
    // bus connection must not be torn down from a static destructor after the application is gone.
    DistributedNotificationCenter* defaultInstance = nullptr;

    const std::string localeChangeName = "NSCurrentLocaleDidChangeNotification";

} // namespace

struct DistributedNotificationCenter::Impl {
    struct Observer {
        unsigned long long serial;
        const void* observer;
        std::string name;
        std::optional<std::string> object;
        std::function<void(const Notification&)> callback;
    };
    std::vector<Observer> observers;
    unsigned long long nextSerial = 0;
    std::unique_ptr<DBusNotificationBridge> bridge;

    // The bridge needs the application's event loop; it is made at first use after the application.
    DBusNotificationBridge* ensureBridge(DistributedNotificationCenter& center)
    {
        if (!bridge && QCoreApplication::instance())
            bridge = std::make_unique<DBusNotificationBridge>(
                [&center](const Notification& notification) { center.deliverLocally(notification); });
        return bridge.get();
    }

    bool isStillObserving(unsigned long long serial) const
    {
        return std::any_of(observers.begin(), observers.end(), [&](const Observer& o) { return o.serial == serial; });
    }
};

DistributedNotificationCenter::DistributedNotificationCenter()
    : impl_(std::make_unique<Impl>())
{
}

DistributedNotificationCenter::~DistributedNotificationCenter() = default;

DistributedNotificationCenter& DistributedNotificationCenter::defaultCenter()
{
    if (!defaultInstance)
        defaultInstance = new DistributedNotificationCenter;
    defaultInstance->impl_->ensureBridge(*defaultInstance);
    return *defaultInstance;
}

void DistributedNotificationCenter::addObserver(const void* observer, const std::string& name,
    const std::optional<std::string>& object, std::function<void(const Notification&)> callback)
{
    impl_->observers.push_back({ impl_->nextSerial++, observer, name, object, std::move(callback) });
}

void DistributedNotificationCenter::removeObserver(const void* observer)
{
    std::erase_if(impl_->observers, [observer](const Impl::Observer& o) { return o.observer == observer; });
}

// Without a session bus the post still reaches this process's observers, on the next turn of the event
// loop as a post over the bus would.
void DistributedNotificationCenter::postNotificationName(
    const std::string& name, const std::optional<std::string>& object)
{
    Notification notification { name, object };
    DBusNotificationBridge* bridge = impl_->ensureBridge(*this);
    if (bridge && bridge->post(notification))
        return;
    if (QCoreApplication::instance())
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [this, notification] { deliverLocally(notification); }, Qt::QueuedConnection);
    else
        deliverLocally(notification);
}

// Observers may add or remove observers from their callback; those removed before their turn are not
// called, those added are called from the next notification on.
void DistributedNotificationCenter::deliverLocally(const Notification& notification)
{
    if (notification.name == localeChangeName)
        Locale::noteSettingsChanged();
    std::vector<Impl::Observer> matching;
    for (const auto& observer : impl_->observers) {
        if (observer.name == notification.name && (!observer.object || observer.object == notification.object))
            matching.push_back(observer);
    }
    for (const auto& observer : matching) {
        if (impl_->isStillObserving(observer.serial))
            observer.callback(notification);
    }
}

} // namespace platform

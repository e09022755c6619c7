#include "DistributedNotificationCenter.h"

#include "Locale.h"
#include "NotificationObservers.h"
#include <platform/core/qt/DBusNotificationBridge.h>

#include <QCoreApplication>
#include <QMetaObject>

namespace platform {

namespace {

    // Lives as long as the process: observers may be added and posts made until the very end, and the
    // bus connection must not be torn down from a static destructor after the application is gone.
    DistributedNotificationCenter* defaultInstance = nullptr;

} // namespace

struct DistributedNotificationCenter::Impl {
    NotificationObservers observers;
    std::unique_ptr<DBusNotificationBridge> bridge;

    // The bridge needs the application's event loop; it is made at first use after the application.
    DBusNotificationBridge* ensureBridge(DistributedNotificationCenter& center)
    {
        if (!bridge && QCoreApplication::instance())
            bridge = std::make_unique<DBusNotificationBridge>(
                [&center](const Notification& notification) { center.deliverLocally(notification); });
        return bridge.get();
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

void DistributedNotificationCenter::addObserver(const void* observer, NotificationName name,
    const std::optional<std::string>& object, std::function<void(const Notification&)> callback)
{
    impl_->observers.add(observer, std::string(name.name()), object, std::move(callback));
}

void DistributedNotificationCenter::removeObserver(const void* observer) { impl_->observers.remove(observer); }

// Without a session bus the post still reaches this process's observers, on the next turn of the event
// loop as a post over the bus would.
void DistributedNotificationCenter::postNotificationName(
    NotificationName name, const std::optional<std::string>& object)
{
    Notification notification = Notification::of(name, object);
    DBusNotificationBridge* bridge = impl_->ensureBridge(*this);
    if (bridge && bridge->post(notification))
        return;
    if (QCoreApplication::instance())
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [this, notification] { deliverLocally(notification); }, Qt::QueuedConnection);
    else
        deliverLocally(notification);
}

void DistributedNotificationCenter::deliverLocally(const Notification& notification)
{
    if (notification.is(CurrentLocaleDidChangeNotification))
        Locale::noteSettingsChanged();
    impl_->observers.deliver(notification);
}

} // namespace platform

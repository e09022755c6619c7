/*
 * Hands notifications to the session bus client through one shared centre, made on first request
 * and kept until the program ends. The client lives in Impl, which keeps its header out of the
 * public one.
 */
#include "UserNotificationCenter.h"

#include <platform/desktop/dbus/FreedesktopNotifications.h>

namespace platform {

struct UserNotificationCenter::Impl {
    FreedesktopNotifications notifications;
};

namespace {
    // Made at the first use, on the main thread, once the application object exists.
    std::unique_ptr<UserNotificationCenter> defaultCenter;
}

UserNotificationCenter& UserNotificationCenter::defaultUserNotificationCenter()
{
    // A plain new, since make_unique cannot reach the private constructor.
    if (!defaultCenter)
        defaultCenter.reset(new UserNotificationCenter());
    return *defaultCenter;
}

UserNotificationCenter::UserNotificationCenter()
    : impl_(std::make_unique<Impl>())
{
}

// Defined here because unique_ptr needs the complete Impl to delete it.
UserNotificationCenter::~UserNotificationCenter() = default;

void UserNotificationCenter::deliverNotification(const UserNotification& notification,
    std::function<void(const std::string& action)> handler, std::function<void(bool shown)> delivery)
{
    impl_->notifications.notify(notification, std::move(handler), std::move(delivery));
}

} // namespace platform

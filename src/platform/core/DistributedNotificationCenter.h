#pragma once

#include "Notification.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// The desktop's own announcements, delivered to this process's observers.
inline constexpr NotificationName InterfaceThemeChangedNotification { "AppleInterfaceThemeChangedNotification" };
inline constexpr NotificationName CurrentLocaleDidChangeNotification { "NSCurrentLocaleDidChangeNotification" };
inline constexpr NotificationName SystemTimeZoneDidChangeNotification { "NSSystemTimeZoneDidChangeNotification" };

// Notifications that every process of the user sees, carried by a signal on the session bus. The
// desktop's appearance change arrives as InterfaceThemeChangedNotification, a change of the user's locale
// as CurrentLocaleDidChangeNotification and of the system's zone as SystemTimeZoneDidChangeNotification.
// Observers are called on the main thread.
class DistributedNotificationCenter {
public:
    static DistributedNotificationCenter& defaultCenter();

    // object: deliver only notifications with this object; nullopt: any object.
    void addObserver(const void* observer, NotificationName name, const std::optional<std::string>& object,
        std::function<void(const Notification&)> callback);
    void removeObserver(const void* observer);
    void postNotificationName(NotificationName name, const std::optional<std::string>& object);

    // Delivers to the observers of this process only (used for the desktop's own announcements).
    void deliverLocally(const Notification& notification);

    struct Impl;

private:
    DistributedNotificationCenter();
    ~DistributedNotificationCenter();
    std::unique_ptr<Impl> impl_;
};

} // namespace platform

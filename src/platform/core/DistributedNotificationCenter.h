#pragma once

#include "Notification.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// Notifications that every process of the user sees, carried by a signal on the session bus. The
// desktop's appearance change arrives as "AppleInterfaceThemeChangedNotification" and a change of the
// user's locale as "NSCurrentLocaleDidChangeNotification". Observers are called on the main thread.
class DistributedNotificationCenter {
public:
    static DistributedNotificationCenter& defaultCenter();

    // object: deliver only notifications with this object; nullopt: any object.
    void addObserver(const void* observer, const std::string& name, const std::optional<std::string>& object,
        std::function<void(const Notification&)> callback);
    void removeObserver(const void* observer);
    void postNotificationName(const std::string& name, const std::optional<std::string>& object);

    // Delivers to the observers of this process only (used for the desktop's own announcements).
    void deliverLocally(const Notification& notification);

    struct Impl;

private:
    DistributedNotificationCenter();
    ~DistributedNotificationCenter();
    std::unique_ptr<Impl> impl_;
};

} // namespace platform

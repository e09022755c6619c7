#pragma once

#include "Notification.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// Notifications within this process, such as EventStoreChangedNotification. A post from the main
// thread reaches the observers before it returns; a post from any other thread reaches them on the main
// thread's event loop. Observers are added and removed on the main thread.
class NotificationCenter {
public:
    static NotificationCenter& defaultCenter();

    // object: deliver only notifications with this object; nullopt: any object.
    void addObserver(const void* observer, NotificationName name, const std::optional<std::string>& object,
        std::function<void(const Notification&)> callback);
    void removeObserver(const void* observer);
    void postNotificationName(NotificationName name, const std::optional<std::string>& object);

    struct Impl;

private:
    NotificationCenter();
    ~NotificationCenter();
    void deliver(const Notification& notification);

    std::unique_ptr<Impl> impl_;
};

} // namespace platform

#pragma once

#include "Notification.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The observers of a notification centre, and their delivery. Observers may add or remove observers
// from their callback; those removed before their turn are not called, those added are called from the
// next notification on.
class NotificationObservers {
public:
    // object: deliver only notifications with this object; nullopt: any object.
    void add(const void* observer, const std::string& name, const std::optional<std::string>& object,
        std::function<void(const Notification&)> callback);
    void remove(const void* observer);
    void deliver(const Notification& notification) const;

private:
    struct Observer {
        unsigned long long serial;
        const void* observer;
        std::string name;
        std::optional<std::string> object;
        std::function<void(const Notification&)> callback;
    };
    bool isStillObserving(unsigned long long serial) const;

    std::vector<Observer> observers_;
    unsigned long long nextSerial_ = 0;
};

} // namespace platform

/*
 * Keeps the observers in the order they were added and calls those whose name and object match.
 * Delivery walks a copy of the matching entries, so a callback can change the list without
 * upsetting the loop.
 */
#include "NotificationObservers.h"

#include <algorithm>

namespace platform {

void NotificationObservers::add(const void* observer, const std::string& name, const std::optional<std::string>& object,
    std::function<void(const Notification&)> callback)
{
    observers_.push_back({ nextSerial_++, observer, name, object, std::move(callback) });
}

void NotificationObservers::remove(const void* observer)
{
    std::erase_if(observers_, [observer](const Observer& o) { return o.observer == observer; });
}

void NotificationObservers::deliver(const Notification& notification) const
{
    std::vector<Observer> matching;
    for (const auto& observer : observers_) {
        if (observer.name == notification.name && (!observer.object || observer.object == notification.object))
            matching.push_back(observer);
    }
    for (const auto& observer : matching) {
        // The serial is compared, not the pointer: an observer removed and added again by an
        // earlier callback has a new serial and waits for the next notification.
        if (isStillObserving(observer.serial))
            observer.callback(notification);
    }
}

bool NotificationObservers::isStillObserving(unsigned long long serial) const
{
    return std::any_of(observers_.begin(), observers_.end(), [&](const Observer& o) { return o.serial == serial; });
}

} // namespace platform

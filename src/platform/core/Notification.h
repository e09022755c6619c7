#pragma once

#include "NotificationName.h"

#include <optional>
#include <string>

namespace platform {

// A notice as delivered: its name, as posted here or as another process put it on the bus.
struct Notification {
    std::string name;
    std::optional<std::string> object;

    static Notification of(NotificationName name, std::optional<std::string> object = std::nullopt)
    {
        return { std::string(name.name()), std::move(object) };
    }
    bool is(NotificationName other) const { return name == other.name(); }
};

} // namespace platform

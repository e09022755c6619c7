/*
 * Carries a name and an optional object from a post to the observers' callbacks.
 */
#pragma once

#include <optional>
#include <string>

namespace platform {

struct Notification {
    std::string name;
    std::optional<std::string> object;
};

} // namespace platform

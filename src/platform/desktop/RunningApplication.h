#pragma once

#include <optional>
#include <string>

namespace platform {

// An application of this user: it owns a well-known name on the session bus, which is its identifier.
class RunningApplication {
public:
    explicit RunningApplication(std::optional<std::string> bundleIdentifier)
        : bundleIdentifier_(std::move(bundleIdentifier))
    {
    }
    const std::optional<std::string>& bundleIdentifier() const { return bundleIdentifier_; }

private:
    std::optional<std::string> bundleIdentifier_;
};

} // namespace platform

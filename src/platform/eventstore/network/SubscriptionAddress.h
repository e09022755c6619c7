#pragma once

#include <optional>
#include <string>

namespace platform {

// The address of a calendar subscription as the user wrote it in "calendarURLs".
class SubscriptionAddress {
public:
    // https and http as they are, webcal as https; nullopt for any other scheme or no host.
    static std::optional<std::string> fetchable(const std::string& written);
    // The address with any user name and password replaced by "***", for lines and lists.
    static std::string masked(const std::string& written);
};

} // namespace platform

#pragma once

#include <optional>
#include <string>

namespace platform {

// What an event shows: kept as the file gives it, never interpreted (titles may hold markup).
struct IcsEventDetails {
    std::string title;
    std::optional<std::string> location;
    bool cancelled = false;
};

} // namespace platform

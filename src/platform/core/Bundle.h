#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {

// The application's identity and resources. The identifier is also the D-Bus name, the desktop entry's
// name and the metainfo id.
class Bundle {
public:
    static Bundle& mainBundle();
    std::optional<std::string> bundleIdentifier() const;
    // The folder of the running executable (the helper and the program find each other through it).
    std::string executableDirectory() const;
};

} // namespace platform

#pragma once

#include <optional>
#include <string>

namespace platform {

// Values that the desktop provides under system keys ("AppleInterfaceStyle" = "Dark"). The settings
// store reads and writes its system keys through these, so colours and the store agree.
std::optional<std::string> systemValue(const std::string& key);
void setSystemValueImpl(const std::string& key, const std::optional<std::string>& value);

// Light when "AppleInterfaceStyle" is absent or exactly "Light", dark for any other value. Read afresh
// at every call: nothing caches the appearance.
bool currentAppearanceIsDark();

} // namespace platform

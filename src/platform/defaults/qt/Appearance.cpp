/*
 * Holds the system values in a process-wide map, in memory only, and derives the appearance from
 * one of them at each call.
 */
#include "Appearance.h"

#include <map>

namespace platform {

namespace {
    std::map<std::string, std::string> systemValues;
}

std::optional<std::string> systemValue(const std::string& key)
{
    auto found = systemValues.find(key);
    if (found == systemValues.end())
        return std::nullopt;
    return found->second;
}

void setSystemValueImpl(const std::string& key, const std::optional<std::string>& value)
{
    // Nullopt erases the key, so absence stays distinct from an empty text.
    if (value)
        systemValues[key] = *value;
    else
        systemValues.erase(key);
}

bool currentAppearanceIsDark()
{
    auto style = systemValue("AppleInterfaceStyle");
    return style && *style != "Light";
}

} // namespace platform

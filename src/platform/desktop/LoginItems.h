#pragma once

#include <platform/core/NotificationName.h>

#include <string>

namespace platform {

// Posted by Velmora with its bundle identifier as the object: a login helper still running quits.
inline constexpr NotificationName HelperKillNotification { "VelmoraHelperKillNotification" };

// Turns the login item with this identifier on (an XDG autostart entry
// $XDG_CONFIG_HOME/autostart/<identifier>.desktop that starts the helper) or off (the entry removed).
// Returns whether it worked.
bool SMLoginItemSetEnabled(const std::string& identifier, bool enabled);

} // namespace platform

#pragma once

#include <string>

namespace platform {

// Turns the login item with this identifier on (an XDG autostart entry
// $XDG_CONFIG_HOME/autostart/<identifier>.desktop that starts the helper) or off (the entry removed).
// Returns whether it worked.
bool SMLoginItemSetEnabled(const std::string& identifier, bool enabled);

} // namespace platform

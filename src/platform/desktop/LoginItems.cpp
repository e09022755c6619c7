/*
 * Passes the request to an XdgAutostart made afresh for each call.
 */
#include "LoginItems.h"

#include "XdgAutostart.h"

namespace platform {

bool SMLoginItemSetEnabled(const std::string& identifier, bool enabled)
{
    return XdgAutostart::forCurrentUser().setEnabled(identifier, enabled);
}

} // namespace platform

/*
 * Accepts a fallback action handler and discards it, so it is never called.
 */
#include "platform/Control.h"

namespace platform {

void Control::setFallbackActionHandler(std::function<bool(const Selector&, Object*)> handler) { (void)handler; }

} // namespace platform

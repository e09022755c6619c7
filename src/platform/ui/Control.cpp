/*
 * Stores a control's target and action and, once an action is set, hands both to the application
 * to send.
 */
#include "Control.h"

#include <platform/core/Application.h>

namespace platform {

void Control::setTarget(const std::weak_ptr<Responder>& target) { target_ = target; }
void Control::setAction(const std::optional<Selector>& action) { action_ = action; }

void Control::sendAction()
{
    if (action_)
        Application::sharedApplication().sendAction(*action_, target_, this);
}

} // namespace platform

/*
 * Offers a control's action to its target first and, when that is gone or declines, to one handler
 * shared by all controls.
 */
#include "Control.h"

namespace platform {

Control::ActionHandler Control::fallbackActionHandler;

void Control::setTarget(const std::weak_ptr<Responder>& target) { target_ = target; }
void Control::setAction(const std::optional<Selector>& action) { action_ = action; }

void Control::sendAction()
{
    if (action_)
        sendActionToTarget(*action_, target_, this);
}

void Control::setFallbackActionHandler(ActionHandler handler) { fallbackActionHandler = std::move(handler); }

bool Control::sendActionToTarget(const Selector& action, const std::weak_ptr<Responder>& target, Object* sender)
{
    // The locked pointer keeps the target alive until the action returns, even if the action
    // releases its last other owner.
    if (auto responder = target.lock(); responder && responder->tryToPerform(action, sender))
        return true;
    return fallbackActionHandler && fallbackActionHandler(action, sender);
}

} // namespace platform

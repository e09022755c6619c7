// Stand-in until the widgets' own Control lands: actions go straight to the target.
#include <platform/Control.h>

namespace platform {

void Control::setTarget(const std::weak_ptr<Responder>& target) { target_ = target; }

void Control::setAction(const std::optional<Selector>& action) { action_ = action; }

void Control::sendAction()
{
    if (auto target = target_.lock(); target && action_)
        target->tryToPerform(*action_, this);
}

} // namespace platform

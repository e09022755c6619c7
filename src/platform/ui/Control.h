#pragma once

#include "View.h"

namespace platform {

// A view that sends an action to a target when the user works it. Without a target the action goes
// to the application's delegate.
class Control : public View {
public:
    using View::View;

    void setTarget(const std::weak_ptr<Responder>& target);
    std::weak_ptr<Responder> target() const { return target_; }
    void setAction(const std::optional<Selector>& action);
    const std::optional<Selector>& action() const { return action_; }
    // Sends the action as a user's click or Return would.
    void sendAction();

private:
    std::weak_ptr<Responder> target_;
    std::optional<Selector> action_;
};

} // namespace platform

#pragma once

#include "Selector.h"

namespace platform {

// The root of every facade object that can be a sender or a target of an action.
class Object {
public:
    virtual ~Object() = default;
};

// Something that can perform named actions. An action sent without a target goes to the
// application's delegate.
class Responder : public Object {
public:
    // Performs the action and returns true when this responder implements it.
    virtual bool tryToPerform(const Selector& action, Object* sender)
    {
        (void)action;
        (void)sender;
        return false;
    }
    // Whether tryToPerform takes the action (for some sender), without performing it.
    virtual bool respondsToSelector(const Selector& action) const
    {
        (void)action;
        return false;
    }
};

} // namespace platform

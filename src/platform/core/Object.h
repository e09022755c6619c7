#pragma once

#include <string>

namespace platform {

// The root of every facade object that can be a sender or a target of an action.
class Object {
public:
    virtual ~Object() = default;
};

// An action is named, as the interface files and menus name it ("openFmtWindow", "checkboxPressed:").
using Selector = std::string;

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
};

} // namespace platform

/*
 * Interface for an application's launch and end, whose implementers can also perform actions as
 * responders.
 */
#pragma once

#include "Notification.h"
#include "Object.h"

namespace platform {

class ApplicationDelegate : public Responder {
public:
    virtual void applicationDidFinishLaunching(const Notification& notification) = 0;
    virtual void applicationWillTerminate(const Notification& notification) = 0;
};

} // namespace platform

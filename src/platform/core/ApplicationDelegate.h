/*
 * Declares what an application's delegate has to implement: one call after launching and one
 * before termination, each handed a notification. As the class is a Responder, the delegate can
 * also be offered actions.
 */
#pragma once

#include "Notification.h"
#include "Object.h"

namespace platform {

// Handed to the delegate's two calls.
inline constexpr NotificationName ApplicationDidFinishLaunchingNotification {
    "NSApplicationDidFinishLaunchingNotification"
};
inline constexpr NotificationName ApplicationWillTerminateNotification { "NSApplicationWillTerminateNotification" };

class ApplicationDelegate : public Responder {
public:
    virtual void applicationDidFinishLaunching(const Notification& notification) = 0;
    virtual void applicationWillTerminate(const Notification& notification) = 0;
};

} // namespace platform

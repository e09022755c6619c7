#pragma once

#include "ApplicationDelegate.h"
#include "Object.h"

#include <memory>

namespace platform {

enum class UserInterfaceLayoutDirection { LeftToRight, RightToLeft };

// The running application. It keeps running with no window open and ends only through terminate.
class Application : public Object {
public:
    static Application& sharedApplication();

    void setDelegate(const std::shared_ptr<ApplicationDelegate>& delegate);
    const std::shared_ptr<ApplicationDelegate>& delegate() const { return delegate_; }
    // Runs applicationWillTerminate and ends the event loop.
    void terminate(Object* sender);
    void activateIgnoringOtherApps(bool flag);
    // Sends an action along the responder chain: the target when it performs it, else the delegate.
    // A handler that does not take it, or none, gives a fault line naming the action.
    bool sendAction(const Selector& action, const std::weak_ptr<Responder>& target, Object* sender);
    // Where sendAction would send the action: the target when it responds to it, else the delegate when it
    // does; nullptr when neither does.
    Responder* targetForAction(const Selector& action, const std::weak_ptr<Responder>& target) const;
    // Right to left when the interface's language or the region's is written so (Locale::isRightToLeft, as the
    // translations were installed): views are mirrored then.
    UserInterfaceLayoutDirection userInterfaceLayoutDirection() const;

private:
    std::shared_ptr<ApplicationDelegate> delegate_;
};

} // namespace platform

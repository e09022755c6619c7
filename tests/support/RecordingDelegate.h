#pragma once

#include <platform/core/Application.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// An application delegate that takes every action sent to it, for tests of what reaches the delegate.
// Installed for the life of the guard.
class RecordingDelegate final : public platform::ApplicationDelegate {
public:
    std::vector<std::pair<std::string, platform::Object*>> actions;
    void applicationDidFinishLaunching(const platform::Notification&) override { }
    void applicationWillTerminate(const platform::Notification&) override { }
    bool tryToPerform(const platform::Selector& action, platform::Object* sender) override
    {
        actions.emplace_back(action.name(), sender);
        return true;
    }

    struct Installed {
        std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
        Installed() { platform::Application::sharedApplication().setDelegate(delegate); }
        ~Installed() { platform::Application::sharedApplication().setDelegate(nullptr); }
    };
};

} // namespace testing_support

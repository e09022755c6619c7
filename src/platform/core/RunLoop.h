#pragma once

#include <memory>
#include <vector>

namespace platform {

class Timer;

enum class RunLoopMode {
    Default,
    // The mode the main loop runs in while a menu is tracked: default-mode timers are paused.
    EventTracking,
    // Both of the above.
    Common,
};

// The main thread's run loop (Qt's event loop) and its modes.
class RunLoop {
public:
    static RunLoop& currentRunLoop();
    static RunLoop& mainRunLoop();

    // The loop holds the timer until it is invalidated; a placeholder or invalidated timer is not added.
    void addTimer(const std::shared_ptr<Timer>& timer, RunLoopMode mode);
    RunLoopMode currentMode() const;

    // Entered and left by the menu while it is shown. Timers of the default mode that came due while
    // tracking fire once when the loop returns to the default mode.
    void enterTrackingMode();
    void exitTrackingMode();

private:
    friend class Timer;
    RunLoop() = default;
    void changeMode(RunLoopMode mode);
    // An invalidated timer leaves the loop, which held it until then.
    void removeTimer(const Timer& timer);

    static RunLoop main_;
    RunLoopMode mode_ = RunLoopMode::Default;
    std::vector<std::shared_ptr<Timer>> timers_;
};

} // namespace platform

#pragma once

#include <memory>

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

    void addTimer(const std::shared_ptr<Timer>& timer, RunLoopMode mode);
    RunLoopMode currentMode() const;

    // Entered and left by the menu while it is shown. Timers of the default mode that came due while
    // tracking fire once when the loop returns to the default mode.
    void enterTrackingMode();
    void exitTrackingMode();

private:
    RunLoop() = default;
    RunLoopMode mode_ = RunLoopMode::Default;
};

} // namespace platform

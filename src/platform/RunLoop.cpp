/*
 * Creates the single main loop on first use and holds the mode that the enter and exit calls
 * switch.
 */
#include "RunLoop.h"

#include <memory>

namespace platform {

namespace {
    std::unique_ptr<RunLoop> mainLoop;
}

RunLoop& RunLoop::mainRunLoop()
{
    if (!mainLoop)
        mainLoop.reset(new RunLoop);
    return *mainLoop;
}

// Everything runs on the main thread.
RunLoop& RunLoop::currentRunLoop() { return mainRunLoop(); }

RunLoopMode RunLoop::currentMode() const { return mode_; }

void RunLoop::enterTrackingMode() { mode_ = RunLoopMode::EventTracking; }

// Entries aren't counted: one exit restores Default after several enters.
void RunLoop::exitTrackingMode() { mode_ = RunLoopMode::Default; }

} // namespace platform

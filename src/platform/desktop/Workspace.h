#pragma once

#include "RunningApplication.h"
#include <platform/core/URL.h>

#include <cstddef>
#include <vector>

namespace platform {

// The desktop: opening URLs and the running applications. "ical://" opens the user's calendar
// application; the Date & Time settings pane's path opens the desktop's date and time settings; other
// URLs go to the desktop's opener. Nothing is run that is built from outside input.
class Workspace {
public:
    static Workspace& sharedWorkspace();
    // The longest URL that can be opened, in bytes: the desktop's opener is given it as one argument, and the
    // kernel passes none longer to a program.
    static constexpr std::size_t longestURL = 128 * 1024 - 1;
    // True when something was started; failures are the caller's to ignore.
    bool openURL(const URL& url);
    std::vector<RunningApplication> runningApplications() const;
};

} // namespace platform

#pragma once

#include "RunningApplication.h"
#include <platform/core/URL.h>

#include <cstddef>
#include <vector>

namespace platform {

// The two addresses the menu's commands open, as the program names them. Here any address of the first one's
// scheme ("ical:") starts the desktop's own calendar program, and the settings pane's path opens the running
// desktop's date and time settings.
inline constexpr const char* CalendarApplicationURL = "ical://";
inline constexpr const char* DateAndTimeSettingsPath = "/System/Library/PreferencePanes/DateAndTime.prefPane";

// The desktop: opening URLs and the running applications. CalendarApplicationURL and DateAndTimeSettingsPath
// open what they say; other URLs go to the desktop's opener. Nothing is run that is built from outside input.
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

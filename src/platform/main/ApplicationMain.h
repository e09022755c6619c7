#pragma once

#include <platform/core/ApplicationDelegate.h>

#include <functional>
#include <memory>

namespace platform {

// Starts the toolkit and the desktop services, installs the adapters of every concern, creates the delegate,
// runs the launch callback and the event loop. Returns the process's exit status.
int applicationMain(int argc, char** argv, const std::function<std::shared_ptr<ApplicationDelegate>()>& makeDelegate);

} // namespace platform

#pragma once

#include <functional>

namespace platform {

// Runs block on the main thread's event loop, after what it is doing now. Safe to call from any thread.
void performOnMainThread(std::function<void()> block);

} // namespace platform

#pragma once

#include <string>

namespace platform {

// The single-instance lock where the session bus, which holds it otherwise, is missing: an exclusive lock on
// a file in $XDG_RUNTIME_DIR, or in the program's config folder where there is no runtime folder. Held for
// the life of the object; the kernel releases it when the process ends, however it ends.
class InstanceLock {
public:
    enum class Outcome {
        Taken,
        // Another instance holds it.
        HeldByAnother,
        // The file cannot be had: one line on standard error, and the program runs without the lock.
        Unavailable,
    };

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    Outcome take();
    static std::string path();

private:
    int descriptor_ = -1;
};

} // namespace platform

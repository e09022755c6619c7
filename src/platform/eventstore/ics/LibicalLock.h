#pragma once

#include <mutex>

namespace platform {

// libical keeps the system's time zones in one list that it extends, and whose entries it rewrites, as
// each zone is first used, all without a lock (parsing a TZID looks zones up on its own). Calendars are
// parsed on several threads, so every use of libical holds this one lock. It may be taken again by the
// thread that holds it.
class LibicalLock {
public:
    static std::unique_lock<std::recursive_mutex> hold();
    // libical builds its list of zones at the first use of any of them, parsing a UTC time included, and
    // two threads doing so at once corrupt it: every thread calls this before it parses.
    static void prepare();
};

} // namespace platform

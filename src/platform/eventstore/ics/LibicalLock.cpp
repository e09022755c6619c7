/*
 * Keeps one recursive mutex for libical and has its zone tables built a single time, with that
 * mutex held.
 */
#include "LibicalLock.h"

#include <libical/ical.h>

namespace platform {

namespace {
    std::recursive_mutex libical;
    std::once_flag zonesBuilt;
}

std::unique_lock<std::recursive_mutex> LibicalLock::hold() { return std::unique_lock(libical); }

void LibicalLock::prepare()
{
    std::call_once(zonesBuilt, [] {
        auto lock = hold();
        icaltimezone_get_utc_timezone();
        icaltimezone_get_builtin_timezones();
    });
}

} // namespace platform

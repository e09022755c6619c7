/*
 * Turns the system's wall clock into fractional seconds since the reference date.
 */
#include "SystemClock.h"

#include "Date.h"

#include <chrono>

namespace platform {

double SystemClock::secondsSinceReferenceDate()
{
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // The system clock counts from 1970; a time before the reference date comes out negative.
    return std::chrono::duration<double>(sinceEpoch).count() - Date::referenceDateSince1970;
}

} // namespace platform

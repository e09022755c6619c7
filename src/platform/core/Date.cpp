/*
 * Shifts between seconds since 1970 and seconds since the 2001 reference date: 978307200 seconds
 * since 1970 become 0. The current instant comes from the installed clock.
 */
#include "Date.h"

#include "Clock.h"

namespace platform {

Date Date::now() { return Date(Clock::installed()->now()); }

Date Date::dateWithTimeIntervalSince1970(double secondsSince1970)
{
    return Date(secondsSince1970 - referenceDateSince1970);
}

double Date::timeIntervalSince1970() const { return seconds_ + referenceDateSince1970; }

} // namespace platform

#pragma once

// Internal to the platform's .cpp files: a zone given by a POSIX TZ string, in ICU's terms.

#include <platform/time/PosixTimeZone.h>

#include <unicode/timezone.h>

#include <memory>
#include <string>

namespace platform {

class IcuPosixTimeZone {
public:
    // The zone with the string as its identifier.
    static std::unique_ptr<icu::TimeZone> make(const PosixTimeZone& zone, const std::string& identifier);
};

} // namespace platform

#pragma once

// Internal to the platform's .cpp files: the user's settings and our values in ICU's terms.

#include <platform/core/Date.h>

#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>

namespace platform {

class IcuBridge {
public:
    static icu::Locale locale(const std::string& identifier);
    static std::unique_ptr<icu::TimeZone> timeZone(const std::string& name);
    static std::string utf8(const icu::UnicodeString& text);
    // ICU counts milliseconds since 1970.
    static UDate udate(Date date) { return date.timeIntervalSince1970() * 1000.0; }
    static Date date(UDate milliseconds) { return Date::dateWithTimeIntervalSince1970(milliseconds / 1000.0); }
};

} // namespace platform

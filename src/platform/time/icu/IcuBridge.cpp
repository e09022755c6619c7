#include "IcuBridge.h"

namespace platform {

icu::Locale IcuBridge::locale(const std::string& identifier) { return icu::Locale::createFromName(identifier.c_str()); }

std::unique_ptr<icu::TimeZone> IcuBridge::timeZone(const std::string& name)
{
    return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(name)));
}

std::string IcuBridge::utf8(const icu::UnicodeString& text)
{
    std::string result;
    text.toUTF8String(result);
    return result;
}

} // namespace platform

#include "IcuBridge.h"

#include "IcuPosixTimeZone.h"

#include <unicode/ucal.h>

namespace platform {

icu::Locale IcuBridge::locale(const std::string& identifier) { return icu::Locale::createFromName(identifier.c_str()); }

// A name of the zone database, else a POSIX TZ string, else ICU's unknown zone.
std::unique_ptr<icu::TimeZone> IcuBridge::timeZone(const std::string& name)
{
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(name)));
    icu::UnicodeString identifier;
    if (zone->getID(identifier) != icu::UnicodeString(UCAL_UNKNOWN_ZONE_ID))
        return zone;
    if (std::optional<PosixTimeZone> posix = PosixTimeZone::parse(name))
        return IcuPosixTimeZone::make(*posix, name);
    return zone;
}

std::string IcuBridge::utf8(const icu::UnicodeString& text)
{
    std::string result;
    text.toUTF8String(result);
    return result;
}

} // namespace platform

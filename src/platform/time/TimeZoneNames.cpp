/*
 * Answers questions about time zones from ICU's data: a city to show, the offset at an instant and
 * the list of place zones. No state is kept between calls; each creates the ICU objects it needs
 * and frees them on return.
 */
#include "TimeZoneNames.h"

#include <platform/core/Locale.h>
#include <platform/time/TimeZone.h>
#include <platform/time/icu/IcuBridge.h>

#include <unicode/strenum.h>
#include <unicode/tznames.h>

#include <algorithm>

namespace platform {

std::string TimeZoneNames::exemplarCity(const std::string& zone, const std::optional<std::string>& localeIdentifier)
{
    return exemplarCities({ zone }, localeIdentifier).front();
}

std::vector<std::string> TimeZoneNames::exemplarCities(
    const std::vector<std::string>& zones, const std::optional<std::string>& localeIdentifier)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::TimeZoneNames> names(icu::TimeZoneNames::createInstance(
        IcuBridge::locale(localeIdentifier.value_or(Locale::currentLocaleIdentifier())), status));
    std::vector<std::string> cities;
    // Adds exactly one city for each zone, in order, even when ICU's names failed to load, so
    // callers can match the lists by index.
    for (const std::string& zone : zones) {
        icu::UnicodeString city;
        if (U_SUCCESS(status) && names)
            names->getExemplarLocationName(icu::UnicodeString::fromUTF8(zone), city);
        if (!city.isBogus() && !city.isEmpty()) {
            cities.push_back(IcuBridge::utf8(city));
            continue;
        }
        // Without a slash, npos + 1 wraps to 0 and the whole name is kept; "America/New_York"
        // gives "New York".
        std::string last = zone.substr(zone.rfind('/') + 1);
        std::replace(last.begin(), last.end(), '_', ' ');
        cities.push_back(last);
    }
    return cities;
}

std::optional<int> TimeZoneNames::secondsFromGMT(const std::string& zone, Date date)
{
    // IcuBridge::timeZone() turns a bad name into ICU's unknown zone, so names are checked first.
    // The current zone passes because it may be a POSIX TZ string.
    if (!TimeZone::isKnownTimeZone(zone) && zone != TimeZone::currentTimeZoneName())
        return std::nullopt;
    std::unique_ptr<icu::TimeZone> icuZone = IcuBridge::timeZone(zone);
    int32_t raw = 0;
    int32_t daylight = 0;
    UErrorCode status = U_ZERO_ERROR;
    // False means the date is UTC, not local time. The results are milliseconds: 3600000 + 3600000
    // gives 7200 seconds.
    icuZone->getOffset(IcuBridge::udate(date), false, raw, daylight, status);
    if (U_FAILURE(status))
        return std::nullopt;
    return (raw + daylight) / 1000;
}

std::vector<std::string> TimeZoneNames::knownPlaceZoneNames()
{
    std::vector<std::string> zones;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::StringEnumeration> all(
        icu::TimeZone::createTimeZoneIDEnumeration(UCAL_ZONE_TYPE_CANONICAL_LOCATION, nullptr, nullptr, status));
    if (U_FAILURE(status) || !all)
        return zones;
    // A null pointer ends the list; an error on the way leaves the zones gathered so far.
    while (const char* zone = all->next(nullptr, status)) {
        if (U_FAILURE(status))
            break;
        zones.emplace_back(zone);
    }
    return zones;
}

} // namespace platform

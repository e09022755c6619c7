#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

// The public holidays of a region, from the data installed with the program (worked out at build time by a
// maintained source's rules for 1990 to 2060). A region is an ISO 3166-1 alpha-2 code, optionally with a
// subdivision: "DE", "DE-BY", "US", "GB-SCT".
class HolidayCalendar {
public:
    // None for a region without data; the data missing altogether is worth one fault line.
    static std::shared_ptr<const HolidayCalendar> calendarForRegion(const std::string& region);
    // Every region with data, sorted.
    static std::vector<std::string> knownRegions();
    // A region's name in the interface's language: "Germany", a subdivision with its code, "Germany (BY)".
    static std::string localizedRegionName(const std::string& region);
    // The region of the interface's locale ("US" for en_US); none for a locale without one.
    static std::optional<std::string> currentRegion();

    // The name of the holiday of a day of the Gregorian calendar; none on a working day or outside the years.
    std::optional<std::string> holidayOn(int year, int month, int day) const;

private:
    static std::shared_ptr<const HolidayCalendar> readRegion(const std::string& region);

    std::unordered_map<int, std::string> names_;
};

} // namespace platform

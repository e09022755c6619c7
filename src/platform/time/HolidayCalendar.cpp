/*
 * Answers whether a day is a holiday in a region, from tab-separated files with one day to a line.
 * A region code is checked first, then becomes a file name; the file is parsed into a map keyed by
 * the date as one number, and the calendar of the region asked for last is kept. A separate list
 * of regions offers the choices and also marks where the data folder is.
 */
#include "HolidayCalendar.h"

#include <platform/core/Bundle.h>
#include <platform/core/FaultLine.h>
#include <platform/core/FileSystem.h>
#include <platform/core/Locale.h>
#include <platform/time/icu/IcuBridge.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace platform {

namespace {

    constexpr std::int64_t sizeLimit = 1 << 20;
    // The region read last, kept: every opening of the menu asks for it again.
    std::string cachedRegion;
    // Null when the region's file could not be read; that answer is kept too, until another region
    // is asked for.
    std::shared_ptr<const HolidayCalendar> cachedCalendar;

    // Beside the executable as installed ("../share/velmora/holidays" from bin/), else where this tree made it.
    std::string dataFolder()
    {
        std::filesystem::path installed
            = std::filesystem::path(Bundle::mainBundle().executableDirectory()) / VELMORA_HOLIDAYS_RELATIVE_PATH;
        std::error_code error;
        if (std::filesystem::exists(installed / "regions.tsv", error))
            return installed.lexically_normal().string();
        return VELMORA_HOLIDAYS_BUILD_PATH;
    }

    // "DE-BY" passes, "de" doesn't. Slashes and dots are excluded, as readRegion puts the code
    // straight into a file name.
    bool isRegionCode(const std::string& region)
    {
        return !region.empty() && region.size() <= 6 && std::all_of(region.begin(), region.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        });
    }

    std::vector<std::string> lines(const std::string& text)
    {
        std::vector<std::string> found;
        std::istringstream stream(text);
        for (std::string line; std::getline(stream, line);)
            found.push_back(line);
        return found;
    }

} // namespace

std::string HolidayCalendar::localizedRegionName(const std::string& region)
{
    const std::string country = region.substr(0, region.find('-'));
    icu::UnicodeString name;
    icu::Locale("", country.c_str()).getDisplayCountry(IcuBridge::locale(Locale::currentLocaleIdentifier()), name);
    std::string shown = name.isEmpty() ? country : IcuBridge::utf8(name);
    // A longer region means a hyphen was found, so there is a part to cut out: "DE-BY" gives the
    // name of DE and " (BY)".
    if (country.size() < region.size())
        shown += " (" + region.substr(country.size() + 1) + ")";
    return shown;
}

std::optional<std::string> HolidayCalendar::currentRegion()
{
    std::string country = IcuBridge::locale(Locale::currentLocaleIdentifier()).getCountry();
    if (country.empty())
        return std::nullopt;
    return country;
}

std::vector<std::string> HolidayCalendar::knownRegions()
{
    const std::string path = dataFolder() + "/regions.tsv";
    FileSystem::Contents contents = FileSystem::readFile(path, sizeLimit);
    if (!contents.text) {
        reportFault("cannot read the list of holiday regions: " + contents.problem + " (" + path + ")");
        return {};
    }
    std::vector<std::string> regions = lines(*contents.text);
    std::erase_if(regions, [](const std::string& region) { return !isRegionCode(region); });
    std::sort(regions.begin(), regions.end());
    return regions;
}

std::shared_ptr<const HolidayCalendar> HolidayCalendar::calendarForRegion(const std::string& region)
{
    if (!isRegionCode(region))
        return nullptr;
    // cachedRegion starts empty, and the check above refuses an empty code, so the first call
    // can't match it by chance.
    if (region == cachedRegion)
        return cachedCalendar;
    cachedRegion = region;
    cachedCalendar = readRegion(region);
    return cachedCalendar;
}

std::shared_ptr<const HolidayCalendar> HolidayCalendar::readRegion(const std::string& region)
{
    const std::string path = dataFolder() + "/" + region + ".tsv";
    FileSystem::Contents contents = FileSystem::readFile(path, sizeLimit);
    if (!contents.text) {
        // A missing file is normal for a region without data, as long as regions.tsv shows that
        // the folder is there. Other failures are reported.
        if (contents.error != ENOENT || !std::filesystem::exists(dataFolder() + "/regions.tsv"))
            reportFault("cannot read the holidays: " + contents.problem + " (" + path + ")");
        return nullptr;
    }
    auto calendar = std::make_shared<HolidayCalendar>();
    for (const std::string& line : lines(*contents.text)) {
        int year = 0, month = 0, day = 0, length = 0;
        // %n stores the characters read but isn't counted in the result, so a full date gives 3.
        // Requiring 11 holds the date to its full width with one separator: "2024-12-25" and a tab
        // make 11, "2024-1-5" and a tab just 9, and that line is skipped. The name starts at
        // offset 11.
        if (std::sscanf(line.c_str(), "%4d-%2d-%2d\t%n", &year, &month, &day, &length) == 3 && length == 11)
            calendar->names_.emplace(year * 10000 + month * 100 + day, line.substr(11));
    }
    return calendar;
}

std::optional<std::string> HolidayCalendar::holidayOn(int year, int month, int day) const
{
    // The date must be packed as in readRegion: 25 December 2024 is 20241225.
    auto found = names_.find(year * 10000 + month * 100 + day);
    if (found == names_.end())
        return std::nullopt;
    return found->second;
}

} // namespace platform

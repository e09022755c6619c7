#pragma once

#include <platform/core/Date.h>
#include <platform/time/Calendar.h>
#include <platform/time/HolidayCalendar.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The public holidays of the preference holidayRegion, by local day; none while it is absent or names a region
// without data. The region's data is read again only when the preference names another region.
class Holidays {
public:
    // The holiday of the local day that holds the date.
    std::optional<std::string> holidayOfDate(platform::Date date);
    // The holidays of count days in a row from the local day that holds first: one look-up of the date, then
    // day by day in the Gregorian calendar.
    std::vector<std::optional<std::string>> holidaysOfDays(platform::Date first, std::size_t count);
    // Whether a region with data is chosen.
    bool isOn();

private:
    void followSettings();

    std::shared_ptr<platform::Calendar> gregorian_;
    unsigned long generation_ = 0;
    std::optional<std::string> region_;
    std::shared_ptr<const platform::HolidayCalendar> holidays_;
};

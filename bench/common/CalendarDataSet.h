#pragma once

#include <cstdint>
#include <string>

// The benchmark's calendars: 5 calendars in the vdir layout (a folder each, with displayname and color),
// 10,000 events in all, one file each, 200 of them recurring with excluded dates and a moved occurrence.
// The same reference day always gives the same files.
class CalendarDataSet {
public:
    static constexpr int calendarCount = 5;
    static constexpr int eventCount = 10000;
    static constexpr int recurringCount = 200;

    // referenceDay: days since 1970-01-01; the events lie around it, about half a year to either side.
    static void write(const std::string& folder, std::int64_t referenceDay);
};

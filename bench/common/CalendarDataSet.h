#pragma once

#include <cstdint>
#include <string>

// The benchmark's calendars: by default 5 calendars in the vdir layout (a folder each, with displayname and
// color), 10,000 events in all, one file each, 2 % of them recurring with excluded dates and a moved
// occurrence. The same reference day and sizes always give the same files.
class CalendarDataSet {
public:
    static constexpr int defaultEventCount = 10000;
    static constexpr int defaultCalendarCount = 5;

    struct Size {
        int events = defaultEventCount;
        int calendars = defaultCalendarCount;

        int recurring() const { return events / 50; }
    };

    // referenceDay: days since 1970-01-01; the events lie around it, about half a year to either side.
    static void write(const std::string& folder, std::int64_t referenceDay, Size size);
    static void write(const std::string& folder, std::int64_t referenceDay) { write(folder, referenceDay, Size {}); }
};

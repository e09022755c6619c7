// Writes the benchmark's calendars to a folder, for comparing other calendar programs on the same data:
//   generate-calendars FOLDER [YYYY-MM-DD]
// The events lie around the given day (default: today, UTC).
#include <common/CalendarDataSet.h>

#include <chrono>
#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: generate-calendars FOLDER [YYYY-MM-DD]\n");
        return 2;
    }
    std::int64_t day
        = std::chrono::duration_cast<std::chrono::days>(std::chrono::system_clock::now().time_since_epoch()).count();
    if (argc == 3) {
        int year = 0, month = 0, dayOfMonth = 0;
        if (std::sscanf(argv[2], "%d-%d-%d", &year, &month, &dayOfMonth) != 3) {
            std::fprintf(stderr, "generate-calendars: not a date: %s\n", argv[2]);
            return 2;
        }
        day = std::chrono::sys_days(std::chrono::year(year) / month / dayOfMonth).time_since_epoch().count();
    }
    CalendarDataSet::write(argv[1], day);
    std::printf("%d calendars, %d events (%d recurring) in %s\n", CalendarDataSet::calendarCount,
        CalendarDataSet::eventCount, CalendarDataSet::recurringCount, argv[1]);
    return 0;
}

// Writes the benchmark's calendars to a folder, for the benchmarks and for comparing other calendar programs
// on the same data:
//   generate-calendars [--events N] [--calendars N] FOLDER [YYYY-MM-DD]
// The events lie around the given day (default: today, UTC).
#include <common/CalendarDataSet.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Returns the given status so that main can print and exit in one statement: 0 for requested help,
// 2 for bad arguments.
int usage(std::FILE* to, int status)
{
    std::fprintf(to,
        "usage: generate-calendars [--events N] [--calendars N] FOLDER [YYYY-MM-DD]\n"
        "Writes N events (default %d, 2 %% of them recurring) in N calendars of the vdir layout (default %d)\n"
        "into FOLDER, one file each, around the given day (default: today, UTC).\n",
        CalendarDataSet::defaultEventCount, CalendarDataSet::defaultCalendarCount);
    return status;
}

// Accepts a whole decimal number from 1 to 10,000,000 and leaves count untouched otherwise. Empty
// text, "12x" and "0" are refused, and the range check also catches the limit value strtol returns
// on overflow.
bool readCount(const char* text, int& count)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!*text || *end || value < 1 || value > 10000000)
        return false;
    count = static_cast<int>(value);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    CalendarDataSet::Size size;
    std::vector<const char*> operands;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return usage(stdout, 0);
        const bool events = std::strcmp(argv[i], "--events") == 0;
        if (events || std::strcmp(argv[i], "--calendars") == 0) {
            // The test for a following argument comes first, so readCount never gets the null
            // pointer that ends argv.
            if (i + 1 == argc || !readCount(argv[i + 1], events ? size.events : size.calendars))
                return usage(stderr, 2);
            ++i;
        } else if (argv[i][0] == '-') {
            return usage(stderr, 2);
        } else {
            operands.push_back(argv[i]);
        }
    }
    // Checked after the loop because options may come in any order. Each calendar needs at least
    // one event, so --events 3 with the default 5 calendars is refused.
    if (operands.empty() || operands.size() > 2 || size.calendars > size.events)
        return usage(stderr, 2);
    // The cast drops the time of day, leaving whole UTC days since 1970-01-01.
    std::int64_t day
        = std::chrono::duration_cast<std::chrono::days>(std::chrono::system_clock::now().time_since_epoch()).count();
    if (operands.size() == 2) {
        int year = 0, month = 0, dayOfMonth = 0;
        if (std::sscanf(operands[1], "%d-%d-%d", &year, &month, &dayOfMonth) != 3) {
            std::fprintf(stderr, "generate-calendars: not a date: %s\n", operands[1]);
            return 2;
        }
        // Gives the same day count as the default above: 2017-03-07 becomes 17232.
        day = std::chrono::sys_days(std::chrono::year(year) / month / dayOfMonth).time_since_epoch().count();
    }
    CalendarDataSet::write(operands[0], day, size);
    std::printf(
        "%d calendars, %d events (%d recurring) in %s\n", size.calendars, size.events, size.recurring(), operands[0]);
    return 0;
}

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A zone given as a POSIX TZ string rather than by name: "EST5EDT,M3.2.0,M11.1.0", "<+14>-14",
// "CET-1CEST,M3.5.0,M10.5.0/3", read as the C library reads it. Offsets here are seconds east of UTC,
// the other way round from the string's.
struct PosixTimeZone {
    // When daylight time starts or ends, in the local time in force before the change.
    struct Change {
        enum class Kind {
            // Mm.w.d: weekday d (0 = Sunday) of week w (5 = the last) of month m.
            MonthWeekDay,
            // Jn: day n of the year, 1 to 365, never counting 29 February.
            JulianDay,
            // n: day n of the year, 0 to 365, counting 29 February.
            ZeroBasedDay,
        };
        Kind kind = Kind::MonthWeekDay;
        int month = 0; // 1 to 12
        int week = 0; // 1 to 5
        int weekday = 0; // 0 to 6
        int day = 0;
        int seconds = 7200; // after midnight; the C library allows -167 to 167 hours
    };
    struct Daylight {
        std::string name;
        int offset = 0;
        Change start;
        Change end;
    };

    std::string name;
    int offset = 0;
    std::optional<Daylight> daylight;

    // Nullopt for a text that is not a POSIX TZ string.
    static std::optional<PosixTimeZone> parse(std::string_view text);
};

} // namespace platform

/*
 * Turns the command line into a RenderOptions in one pass from left to right. The first bad
 * argument ends the pass with a message in error, and the options read so far are returned with
 * it, so a caller must look at error before using them. A single-valued option given twice keeps
 * its last value, while --press and --calendars collect theirs in order. Dates go through the
 * sscanf helpers, which check the form and then the range of each field.
 */
#include "RenderOptions.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

// "Z", "+HH:MM", "+HHMM" or "+HH" (or with "-"), as ISO 8601 writes an offset from UTC.
bool parseOffset(const std::string& text, std::optional<int>& minutes)
{
    // No offset is valid too: minutes stays unset, and the instant is then a wall time.
    if (text.empty())
        return true;
    if (text == "Z") {
        minutes = 0;
        return true;
    }
    int hours = 0, mins = 0;
    char sign = 0, tail = 0;
    // %2d is content with one digit, so the length is checked along with the count of fields. The
    // last %c is there to fail: if it matches, the count is one too high and text was left over.
    // "+1:30" has the length of "+HHMM", but its colon stops the second number.
    bool parsed = (text.size() == 6 && std::sscanf(text.c_str(), "%c%2d:%2d%c", &sign, &hours, &mins, &tail) == 3)
        || (text.size() == 5 && std::sscanf(text.c_str(), "%c%2d%2d%c", &sign, &hours, &mins, &tail) == 3)
        || (text.size() == 3 && std::sscanf(text.c_str(), "%c%2d%c", &sign, &hours, &tail) == 2);
    // %d also takes blanks and a sign of its own, so "+-5" would pass as -5 hours without the
    // digit test. parsed is tested first because it ensures that text[1] exists.
    if (!parsed || (sign != '+' && sign != '-') || !std::isdigit(static_cast<unsigned char>(text[1])) || hours > 18
        || mins > 59)
        return false;
    // "-0530" gives -(5 * 60 + 30) = -330.
    minutes = (sign == '-' ? -1 : 1) * (hours * 60 + mins);
    return true;
}

// Writes into instant even when it fails, so the caller must drop it then.
bool parseInstant(const std::string& text, RenderOptions::Instant& instant)
{
    // Both the fixed part and the offset are cut at 19, the length of YYYY-MM-DDTHH:MM:SS;
    // substr(19) would throw on a shorter text.
    if (text.size() < 19)
        return false;
    char tail = 0;
    int n = std::sscanf(text.substr(0, 19).c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &instant.year, &instant.month,
        &instant.day, &instant.hour, &instant.minute, &instant.second, &tail);
    // The count comes first: with "2016-10-15 12:00:00" the scan stops at the missing T with three
    // fields. Second 60 is let through, as in a leap second.
    return n == 6 && parseOffset(text.substr(19), instant.utcOffsetMinutes) && instant.month >= 1 && instant.month <= 12
        && instant.day >= 1 && instant.day <= 31 && instant.hour >= 0 && instant.hour <= 23 && instant.minute >= 0
        && instant.minute <= 59 && instant.second >= 0 && instant.second <= 60;
}

bool parseDay(const std::string& text, RenderOptions::Day& day)
{
    char tail = 0;
    int n = std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &day.year, &day.month, &day.day, &tail);
    // The length refuses "2026-1-5", which sscanf alone would take.
    return n == 3 && text.size() == 10 && day.month >= 1 && day.month <= 12 && day.day >= 1 && day.day <= 31;
}

} // namespace

const char* RenderOptions::usage()
{
    return "usage: velmora-render [--help] [--now YYYY-MM-DDTHH:MM:SS[Z|+HH:MM|-HH:MM]] [--timezone ZONE] "
           "[--locale ICU_ID] [--appearance light|dark] [--store FILE] [--json FILE] [--png FILE] [--scale N] "
           "[--press back|forward|today]... [--wheel N] [--calendars PATH]... "
           "[--access granted|denied|undetermined] [--prefs] [--type TEXT] [--click-day YYYY-MM-DD] [--click-event N] "
           "[--font FAMILY SIZE]";
}

RenderOptions RenderOptions::parse(int argc, char** argv, std::string& error)
{
    RenderOptions options;
    // The options followed by exactly one value. A new one needs its name here as well as a branch
    // below; without it the option is refused as unknown before its branch is reached.
    const std::set<std::string> takesValue { "--now", "--timezone", "--locale", "--appearance", "--store", "--json",
        "--png", "--scale", "--press", "--wheel", "--calendars", "--access", "--type", "--click-day", "--click-event" };
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        if (option == "--prefs") {
            options.prefs = true;
            continue;
        }
        // Ends the parsing at once: a bad argument after --help goes unnoticed, one before it is
        // still reported.
        if (option == "--help") {
            options.help = true;
            return options;
        }
        if (option == "--eds") {
            options.eds = true;
            continue;
        }
        if (option == "--font") {
            char* end = nullptr;
            // With fewer than two arguments left, end stays null, and the test below refuses that
            // before it touches either argument.
            double size = i + 2 < argc ? std::strtod(argv[i + 2], &end) : 0;
            if (!end || end == argv[i + 2] || *end || size < 4 || size > 72 || !*argv[i + 1]) {
                error = "--font takes a family and a size in points from 4 to 72";
                return options;
            }
            options.font = DesktopFont { argv[i + 1], size };
            i += 2;
            continue;
        }
        if (!takesValue.count(option)) {
            error = "unknown option " + option;
            return options;
        }
        if (i + 1 >= argc) {
            error = option + " needs a value";
            return options;
        }
        // Taken as it is, even with a leading dash, so that "--wheel -10" works.
        std::string value = argv[++i];
        if (option == "--now") {
            Instant instant {};
            if (!parseInstant(value, instant)) {
                error = "--now takes an ISO 8601 date and time, YYYY-MM-DDTHH:MM:SS with an optional Z or +HH:MM, not "
                    + value;
                return options;
            }
            options.now = instant;
        } else if (option == "--timezone") {
            options.timeZone = value;
        } else if (option == "--locale") {
            options.locale = value;
        } else if (option == "--appearance") {
            if (value != "light" && value != "dark") {
                error = "--appearance takes light or dark, not " + value;
                return options;
            }
            options.dark = value == "dark";
        } else if (option == "--store") {
            options.store = value;
        } else if (option == "--json") {
            options.json = value;
        } else if (option == "--png") {
            options.png = value;
        } else if (option == "--scale") {
            char* end = nullptr;
            options.scale = std::strtod(value.c_str(), &end);
            if (end == value.c_str() || *end || options.scale <= 0 || options.scale > 8) {
                error = "--scale takes a number from 0 to 8, not " + value;
                return options;
            }
        } else if (option == "--press") {
            if (value != "back" && value != "forward" && value != "today") {
                error = "--press takes back, forward or today, not " + value;
                return options;
            }
            options.presses.push_back(value);
        } else if (option == "--wheel") {
            char* end = nullptr;
            long months = std::strtol(value.c_str(), &end, 10);
            // Tested while still a long: strtol gives the largest or smallest long on overflow,
            // which this refuses too, so the cast to int below loses nothing.
            if (end == value.c_str() || *end || months < -1200 || months > 1200) {
                error = "--wheel takes a number of months from -1200 to 1200, not " + value;
                return options;
            }
            options.wheel = static_cast<int>(months);
        } else if (option == "--calendars") {
            options.calendars.push_back(value);
        } else if (option == "--access") {
            if (value != "granted" && value != "denied" && value != "undetermined") {
                error = "--access takes granted, denied or undetermined, not " + value;
                return options;
            }
            options.access = value;
        } else if (option == "--type") {
            options.type = value;
        } else if (option == "--click-day") {
            Day day {};
            if (!parseDay(value, day)) {
                error = "--click-day takes YYYY-MM-DD, not " + value;
                return options;
            }
            options.clickDay = day;
        } else if (option == "--click-event") {
            char* end = nullptr;
            long row = std::strtol(value.c_str(), &end, 10);
            if (end == value.c_str() || *end || row < 1 || row > 1000) {
                error = "--click-event takes a row number from 1, not " + value;
                return options;
            }
            options.clickEvent = static_cast<int>(row);
        }
    }
    // Checked after the loop, so that --type and --prefs may come in either order.
    if (options.type && !options.prefs)
        error = "--type goes with --prefs";
    return options;
}

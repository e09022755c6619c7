/*
 * Parses a POSIX TZ string in one pass from left to right. parse() lends a single Reader to
 * helpers for names, durations and change rules, and each moves its position past what it
 * accepted. Nothing puts the position back after a failure, so a nullopt from a helper ends the
 * whole parse. The string counts offsets west of UTC; parse() negates them on the way into the
 * result.
 */
#include "PosixTimeZone.h"

#include <cctype>

namespace platform {

namespace {

    struct Reader {
        std::string_view text;
        std::size_t at = 0;

        bool atEnd() const { return at >= text.size(); }
        // The '\0' at the end is no letter, digit or sign, so the reading loops below stop there
        // without a bounds check of their own.
        char peek() const { return atEnd() ? '\0' : text[at]; }
        bool consume(char c)
        {
            if (peek() != c)
                return false;
            ++at;
            return true;
        }
        // Takes at most six digits, which keeps value far from overflow, and accepts 0 to most;
        // callers needing at least 1 check that themselves.
        std::optional<int> number(int most)
        {
            std::size_t start = at;
            long value = 0;
            while (std::isdigit(static_cast<unsigned char>(peek())) && at - start < 6)
                value = value * 10 + (text[at++] - '0');
            if (at == start || value > most)
                return std::nullopt;
            return static_cast<int>(value);
        }
    };

    // "EST", or "<+14>" for a name with digits and signs.
    std::optional<std::string> readName(Reader& reader)
    {
        std::size_t start = reader.at;
        if (reader.consume('<')) {
            while (
                std::isalnum(static_cast<unsigned char>(reader.peek())) || reader.peek() == '+' || reader.peek() == '-')
                ++reader.at;
            // The brackets stay out of the name: "<+14>" gives "+14", which just meets the minimum
            // of three characters.
            std::string name(reader.text.substr(start + 1, reader.at - start - 1));
            if (!reader.consume('>') || name.size() < 3)
                return std::nullopt;
            return name;
        }
        while (std::isalpha(static_cast<unsigned char>(reader.peek())))
            ++reader.at;
        if (reader.at - start < 3)
            return std::nullopt;
        return std::string(reader.text.substr(start, reader.at - start));
    }

    // [+-]hh[:mm[:ss]] in seconds.
    std::optional<int> readDuration(Reader& reader, int mostHours)
    {
        int sign = 1;
        if (reader.consume('-'))
            sign = -1;
        else
            reader.consume('+');
        // The limit holds for the hour field alone, so with 24 the longest duration is 24:59:59,
        // or 89999 seconds.
        std::optional<int> hours = reader.number(mostHours);
        if (!hours)
            return std::nullopt;
        int seconds = *hours * 3600;
        // Minutes, then seconds, each optional: "5:30" gives 18000 + 30 * 60 = 19800. The sign is
        // applied to the sum, so "-5:30" is -19800.
        for (int unit : { 60, 1 }) {
            if (!reader.consume(':'))
                break;
            std::optional<int> part = reader.number(59);
            if (!part)
                return std::nullopt;
            seconds += *part * unit;
        }
        return sign * seconds;
    }

    // Reads Mm.w.d, Jn or n, then an optional time. "M10.5.0/3" gives month 10, week 5, weekday 0
    // and 10800 seconds; without the "/3" the default of 7200 stays.
    std::optional<PosixTimeZone::Change> readChange(Reader& reader)
    {
        using Kind = PosixTimeZone::Change::Kind;
        PosixTimeZone::Change change;
        if (reader.consume('M')) {
            std::optional<int> month = reader.number(12);
            if (!month || *month < 1 || !reader.consume('.'))
                return std::nullopt;
            std::optional<int> week = reader.number(5);
            if (!week || *week < 1 || !reader.consume('.'))
                return std::nullopt;
            std::optional<int> weekday = reader.number(6);
            if (!weekday)
                return std::nullopt;
            change.month = *month;
            change.week = *week;
            change.weekday = *weekday;
        } else {
            change.kind = reader.consume('J') ? Kind::JulianDay : Kind::ZeroBasedDay;
            std::optional<int> day = reader.number(365);
            // Day 0 is 1 January in the zero-based count, but does not exist in the J count.
            if (!day || (change.kind == Kind::JulianDay && *day < 1))
                return std::nullopt;
            change.day = *day;
        }
        if (reader.consume('/')) {
            // The time may be negative or pass 24 hours, which moves the change to another day:
            // "/-1" is 23:00 the day before.
            std::optional<int> seconds = readDuration(reader, 167);
            if (!seconds)
                return std::nullopt;
            change.seconds = *seconds;
        }
        return change;
    }

} // namespace

std::optional<PosixTimeZone> PosixTimeZone::parse(std::string_view text)
{
    Reader reader { text };
    PosixTimeZone zone;
    std::optional<std::string> name = readName(reader);
    // The offset is read only after a valid name, so the one check below covers both failures.
    std::optional<int> offset = name ? readDuration(reader, 24) : std::nullopt;
    if (!offset)
        return std::nullopt;
    zone.name = *name;
    // "EST5" reads as 18000 and is stored as -18000; "<+14>-14" is stored as 50400.
    zone.offset = -*offset;
    if (reader.atEnd())
        return zone;

    Daylight daylight;
    std::optional<std::string> daylightName = readName(reader);
    if (!daylightName)
        return std::nullopt;
    daylight.name = *daylightName;
    // An hour ahead of standard time unless it says otherwise.
    daylight.offset = zone.offset + 3600;
    // A comma means the rules follow at once, so the default hour stands:
    // "CET-1CEST,M3.5.0,M10.5.0/3" has 3600 as standard and 7200 as daylight offset.
    if (!reader.atEnd() && reader.peek() != ',') {
        std::optional<int> daylightOffset = readDuration(reader, 24);
        if (!daylightOffset)
            return std::nullopt;
        daylight.offset = -*daylightOffset;
    }
    if (reader.consume(',')) {
        std::optional<Change> start = readChange(reader);
        // Once there is a comma both changes are required; a failed start leaves end empty too, so
        // testing end is enough.
        std::optional<Change> end = start && reader.consume(',') ? readChange(reader) : std::nullopt;
        if (!end)
            return std::nullopt;
        daylight.start = *start;
        daylight.end = *end;
    } else {
        // Without rules the C library takes the United States' since 2007, as its posixrules file has them.
        daylight.start = { Change::Kind::MonthWeekDay, 3, 2, 0, 0, 7200 };
        daylight.end = { Change::Kind::MonthWeekDay, 11, 1, 0, 0, 7200 };
    }
    // Leftover characters make the whole text invalid rather than being ignored.
    if (!reader.atEnd())
        return std::nullopt;
    zone.daylight = std::move(daylight);
    return zone;
}

} // namespace platform

/*
 * Writes one folder per calendar, holding a name file, a color file and one iCalendar file per
 * event, with every random choice drawn from a single fixed-seed generator. write passes that
 * generator by reference to recurringEvent or singleEvent, whose text wrap encloses and writeFile
 * stores. Days travel as counts from 1970-01-01 and times as minutes after midnight until date and
 * dateTime format them. Each draw advances the shared generator, so adding, removing or reordering
 * draws changes the events that follow.
 */
#include "CalendarDataSet.h"

#include <platform/eventstore/ics/IcsTime.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

namespace {

constexpr std::array<const char*, 5> names { "Work", "Home", "Sport", "Family", "Projects" };
constexpr std::array<const char*, 5> colors { "#3A87AD", "#E6194B", "#3CB44B", "#F58231", "#911EB4" };
constexpr std::array<const char*, 7> weekdays { "TH", "FR", "SA", "SU", "MO", "TU", "WE" }; // 1970-01-01 was a Thursday

struct Civil {
    int year, month, day;
};

// The calendar date of a day counted from 1970-01-01, as the event store reads it.
Civil civil(std::int64_t days)
{
    Civil date {};
    platform::IcsTime::civilFromDays(days, date.year, date.month, date.day);
    return date;
}

std::int64_t days(int year, int month, int day) { return platform::IcsTime::daysFromCivil(year, month, day); }

std::string date(std::int64_t days)
{
    const Civil c = civil(days);
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", c.year, c.month, c.day);
    return text;
}

// minutes counts from midnight and must stay below 1440, since nothing carries into the next day:
// 1365 gives T224500 on the same date.
std::string dateTime(std::int64_t days, int minutes)
{
    char text[16];
    std::snprintf(text, sizeof text, "T%02d%02d00", minutes / 60, minutes % 60);
    return date(days) + text;
}

void writeFile(const std::filesystem::path& path, const std::string& text)
{
    // Binary mode keeps the CRLF line ends that iCalendar requires exactly as built.
    std::ofstream(path, std::ios::binary) << text;
}

std::string wrap(const std::string& events)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Velmora benchmark//EN\r\n" + events + "END:VCALENDAR\r\n";
}

std::string singleEvent(const std::string& uid, std::mt19937& random, std::int64_t referenceDay)
{
    const std::int64_t day = referenceDay - 180 + static_cast<std::int64_t>(random() % 365);
    // Starts fall on quarter hours from 07:00 to 20:45 and lengths run from 30 to 120 minutes, so
    // the latest end is 22:45, still on the same day.
    const int minutes = (7 + static_cast<int>(random() % 14)) * 60 + 15 * static_cast<int>(random() % 4);
    const int length = 30 + 15 * static_cast<int>(random() % 7);
    // Of twenty equally likely values, one gives an all-day event, three UTC times, two floating
    // times without a zone, and fourteen New York times.
    const unsigned kind = random() % 20;
    std::string text = "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20170101T000000Z\r\n";
    if (kind == 0) {
        // The end date of an all-day event is exclusive, so these last one to three days.
        text += "DTSTART;VALUE=DATE:" + date(day) + "\r\nDTEND;VALUE=DATE:" + date(day + 1 + random() % 3) + "\r\n";
    } else if (kind < 4) {
        text += "DTSTART:" + dateTime(day, minutes) + "Z\r\nDURATION:PT" + std::to_string(length) + "M\r\n";
    } else if (kind < 6) {
        text += "DTSTART:" + dateTime(day, minutes) + "\r\nDTEND:" + dateTime(day, minutes + length) + "\r\n";
    } else {
        text += "DTSTART;TZID=America/New_York:" + dateTime(day, minutes)
            + "\r\nDTEND;TZID=America/New_York:" + dateTime(day, minutes + length) + "\r\n";
    }
    text += "SUMMARY:Event " + uid.substr(0, uid.find('@')) + "\r\n";
    if (random() % 5 < 3)
        text += "LOCATION:Room " + std::to_string(random() % 400) + "\r\n";
    return text + "END:VEVENT\r\n";
}

// A weekly, every-third-day, fortnightly or monthly rule that began before the reference day, with two
// excluded occurrences and one moved by two hours near the reference day.
std::string recurringEvent(const std::string& uid, int index, std::mt19937& random, std::int64_t referenceDay)
{
    // Starting at least 30 days back leaves one whole period even for the monthly rule, which
    // keeps near - 1 below from going negative.
    std::int64_t first = referenceDay - 30 - static_cast<std::int64_t>(random() % 370);
    if (civil(first).day > 28) // Monthly rules take a day that every month has.
        first -= civil(first).day - 28;
    const int minutes = (8 + static_cast<int>(random() % 10)) * 60;
    std::string rule;
    // 30 marks the monthly rule for occurrence and serves only as an estimate of a month's length
    // when near is computed.
    std::int64_t period = 30;
    switch (index % 4) {
    case 0:
        // BYDAY must name the weekday of the final start date, so that DTSTART is itself an
        // occurrence: day 17232 leaves remainder 5, TU.
        rule = "FREQ=WEEKLY;BYDAY=" + std::string(weekdays[static_cast<std::size_t>(first % 7)]);
        period = 7;
        break;
    case 1:
        rule = "FREQ=DAILY;INTERVAL=3";
        period = 3;
        break;
    case 2:
        rule = "FREQ=WEEKLY;INTERVAL=2;COUNT=60";
        period = 14;
        break;
    default:
        rule = "FREQ=MONTHLY;BYMONTHDAY=" + std::to_string(civil(first).day);
        break;
    }
    // The day of occurrence k.
    auto occurrence = [&](std::int64_t k) {
        if (period != 30)
            return first + k * period;
        const Civil start = civil(first);
        // Months count from zero here so that division carries the year: November 2016 with k = 3
        // gives 13, hence February 2017.
        const std::int64_t month = start.month - 1 + k;
        return days(start.year + static_cast<int>(month / 12), static_cast<int>(month % 12) + 1, start.day);
    };
    // The whole periods elapsed by the reference day. A weekly series begun 100 days earlier has
    // near = 14: occurrences 13 and 16 are excluded, 9 days before and 12 days after that day, and
    // 15 is moved, 5 days after.
    const std::int64_t near = (referenceDay - first) / period;
    const std::string zone = "TZID=America/New_York:";
    const std::string name = uid.substr(0, uid.find('@'));
    std::string master = "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20170101T000000Z\r\nDTSTART;" + zone
        + dateTime(first, minutes) + "\r\nDURATION:PT1H\r\nRRULE:" + rule + "\r\n";
    // An exclusion matches an occurrence by its exact start, so it repeats the zone and time of
    // DTSTART.
    for (std::int64_t k : { near - 1, near + 2 })
        master += "EXDATE;" + zone + dateTime(occurrence(k), minutes) + "\r\n";
    master += "SUMMARY:Series " + name + "\r\nLOCATION:Hall\r\nEND:VEVENT\r\n";
    // The shared UID ties this event to its series, and RECURRENCE-ID names the occurrence by its
    // original start while DTSTART carries the new one.
    const std::string moved = "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20170101T000000Z\r\nRECURRENCE-ID;" + zone
        + dateTime(occurrence(near + 1), minutes) + "\r\nDTSTART;" + zone
        + dateTime(occurrence(near + 1), minutes + 120) + "\r\nDURATION:PT1H\r\nSUMMARY:Moved " + name
        + "\r\nEND:VEVENT\r\n";
    return master + moved;
}

} // namespace

void CalendarDataSet::write(const std::string& folder, std::int64_t referenceDay, Size size)
{
    std::mt19937 random(20170307);
    for (int calendar = 0; calendar < size.calendars; ++calendar) {
        // The first five by name, further ones numbered; the events and the recurring ones spread evenly.
        const std::size_t kind = static_cast<std::size_t>(calendar) % names.size();
        // Calendar 5 reuses the first name as "Work 2", so folder names stay distinct.
        const std::string name = calendar < static_cast<int>(names.size())
            ? std::string(names[kind])
            : names[kind] + std::string(" ") + std::to_string(calendar / static_cast<int>(names.size()) + 1);
        // The first calendars take the remainder: 10 events in 3 calendars give 4, 3 and 3.
        const int perCalendar = size.events / size.calendars + (calendar < size.events % size.calendars ? 1 : 0);
        const int recurringPerCalendar
            = size.recurring() / size.calendars + (calendar < size.recurring() % size.calendars ? 1 : 0);
        const std::filesystem::path path = std::filesystem::path(folder) / name;
        std::filesystem::create_directories(path);
        writeFile(path / "displayname", name + "\n");
        writeFile(path / "color", std::string(colors[kind]) + "\n");
        for (int i = 0; i < perCalendar; ++i) {
            char uid[64];
            std::snprintf(uid, sizeof uid, "c%d-e%04d@velmora.bench", calendar, i);
            // Recurring events come first, and their index cycles through the four rules.
            const std::string text = i < recurringPerCalendar ? recurringEvent(uid, i, random, referenceDay)
                                                              : singleEvent(uid, random, referenceDay);
            writeFile(path / (std::string(uid) + ".ics"), wrap(text));
        }
    }
}

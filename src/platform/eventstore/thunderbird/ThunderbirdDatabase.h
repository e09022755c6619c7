#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The events of one of Thunderbird's calendar databases (local.sqlite, cache.sqlite), read as its own
// storage code writes them: one row per event and per changed occurrence, with its properties, recurrence
// lines and alarms in tables beside it.
//
// Thunderbird keeps these databases open with an exclusive lock for as long as it runs, in WAL mode, and
// keeps the WAL's index in its own memory, with no -shm file: SQLite itself cannot read them meanwhile,
// read-only or not, and opening them immutable would ignore what the WAL holds. So the database and its
// -wal (or -journal) are read as plain files, which takes no lock Thunderbird would wait on, into a private
// folder of ours, and the copy is opened there: SQLite recovers the WAL's committed transactions, never a
// half-written one, and nothing is created beside Thunderbird's files. A checkpoint that rewrites the
// database while it is read changes its stamp; the copy is then taken again.
class ThunderbirdDatabase {
public:
    // A time as Thunderbird stores it: microseconds since 1970, and the zone (an IANA name, "UTC",
    // "floating", or a whole VTIMEZONE for a zone its own data does not know).
    struct Time {
        std::int64_t microseconds = 0;
        std::string zone;
    };
    struct Item {
        std::string calendar;
        std::string uid;
        // Of a changed occurrence, with whether it names a day.
        std::optional<Time> recurrenceId;
        bool recurrenceIdIsDate = false;
        std::string title;
        std::string status;
        std::optional<Time> start;
        std::optional<Time> end;
        bool allDay = false;
        std::optional<std::int64_t> lastModified;
        // Its other text properties (LOCATION, DESCRIPTION…), unescaped.
        std::vector<std::pair<std::string, std::string>> properties;
        // RRULE, EXDATE, RDATE… lines of a recurring event, as iCalendar writes them.
        std::vector<std::string> recurrence;
        // Its ORGANIZER and ATTENDEE lines.
        std::vector<std::string> attendees;
        // Its VALARM components, as iCalendar writes them.
        std::vector<std::string> alarms;
    };
    struct Contents {
        std::vector<Item> items;
        // Why the database could not be read, for a fault line; empty when it was (or is not there).
        std::string problem;
        bool exists = false;
    };

    static Contents read(const std::string& path);
};

} // namespace platform

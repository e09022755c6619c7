#pragma once

#include "ThunderbirdDatabase.h"

#include <memory>
#include <vector>

namespace platform {

class IcsEventSource;
struct IcsParseProblems;

// One Thunderbird calendar's rows as iCalendar events, read by the same reader as calendar files: each row
// becomes the VEVENT Thunderbird would export (its times in their own zones, its recurrence lines, its
// changed occurrences with their RECURRENCE-ID, its attendees and alarms), so that its occurrences are those
// of the same event in a file.
class ThunderbirdEvents {
public:
    static std::shared_ptr<const IcsEventSource> read(
        const std::vector<const ThunderbirdDatabase::Item*>& items, IcsParseProblems& problems);
};

} // namespace platform

#pragma once

#include <string>

namespace platform {

// What went wrong while reading one calendar file, counted; described without any of the file's contents.
struct IcsParseProblems {
    int damagedParts = 0;
    int overlongParts = 0;
    int overlongLinks = 0;
    int unreadableLines = 0;
    int eventsWithoutStart = 0;
    int incompleteZones = 0;
    int unknownZones = 0;
    int refusedRules = 0;
    int cutRules = 0;
    int olderCopies = 0;

    bool any() const;
    // "2 damaged parts skipped, an unknown time zone read as local time"
    std::string describe() const;
};

} // namespace platform

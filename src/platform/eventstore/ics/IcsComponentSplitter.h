#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Splits the text of a calendar file into its events and time zones, each as text that libical parses on
// its own: a damaged or unfinished part costs only itself, and no file's whole tree is ever held.
class IcsComponentSplitter {
public:
    struct Component {
        enum class Kind { Event, TimeZone };
        Kind kind;
        std::string text;
        // A LOCATION property with an empty value, which libical drops while parsing.
        bool emptyLocation = false;
    };
    struct Result {
        std::vector<Component> components;
        // The calendar's own name and colour properties inside a VCALENDAR of their own; empty without them.
        std::string calendarProperties;
        // A VCALENDAR or a VEVENT began somewhere in the text.
        bool foundCalendar = false;
        // Components that began but never ended properly (a truncated file, broken nesting).
        int damagedComponents = 0;
        // Parts skipped for a line longer than any calendar's (a mebibyte after unfolding).
        int overlongComponents = 0;
        // Links left out for being longer than a line libical is given: cut, they would lead elsewhere.
        int overlongLinks = 0;
    };

    static Result split(std::string_view text);
};

} // namespace platform

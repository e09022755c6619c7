#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The calendars a Thunderbird profile knows, as its prefs.js lists them (calendar.registry.<id>.*).
class ThunderbirdRegistry {
public:
    struct Calendar {
        std::string id;
        std::string name;
        // As Thunderbird writes it ("#rrggbb"); empty when none was chosen.
        std::string color;
        // "storage" for a local calendar; "caldav", "ics" and others keep an offline copy when cached.
        std::string type;
        bool disabled = false;
        bool cached = false;

        // Where its events are: local calendars in local.sqlite, offline copies in cache.sqlite; none for a
        // network calendar without a copy.
        std::string databaseName() const;
    };

    // Every calendar of the registry, in Thunderbird's own order (calendar.list.sortOrder), the others after
    // them by name. Lines that are not user_pref(...) calls are passed over.
    static std::vector<Calendar> calendars(std::string_view prefsJs);
};

} // namespace platform

#pragma once

#include <platform/core/Date.h>
#include <platform/defaults/UserDefaults.h>
#include <platform/time/Calendar.h>
#include <platform/time/DateFormatter.h>

#include <memory>
#include <string>
#include <vector>

// A clock of another place: at an instant, its zone's time in the user's time style, its date against the
// local one, and its distance from local time.
class WorldClock {
public:
    struct Reading {
        std::string zone;
        // The zone's place in the interface's language ("Tokyo").
        std::string city;
        std::string time;
        // The zone's date less the local date, in days (-2 to 2).
        int dayOffset = 0;
        // "Tomorrow", "Yesterday" or the weekday when the dates differ, else empty.
        std::string dayText;
        // "+9 h", "−5 h 30 min", "0 h".
        std::string difference;
    };

    explicit WorldClock(std::string zone);
    Reading readingAt(platform::Date now) const;
    const std::string& zone() const { return zone_; }

    // The difference of two offsets in seconds, as the rows write it, in the locale's digits.
    std::string differenceText(int seconds) const;
    // The zones of the preference worldClocks in its order, each once; an unknown one gives one line.
    static std::vector<std::string> storedZones(const platform::UserDefaults& prefs);

private:
    std::string zone_;
    std::string city_;
    std::shared_ptr<platform::DateFormatter> formatter_;
    std::shared_ptr<platform::Calendar> calendar_;
};

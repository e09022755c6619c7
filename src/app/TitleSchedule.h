#pragma once

#include <platform/core/Date.h>

#include <optional>
#include <string>

// When the status item's title can next show another text. Ticks stay 0.1 s past a whole second, as they
// would at a tick every second; a title without seconds can only change when a minute begins (a day, a zone's
// offset and its name change there too), so its ticks wait for that minute.
class TitleSchedule {
public:
    // The first tick after now for a title of this pattern.
    static platform::Date nextTick(platform::Date now, const std::optional<std::string>& pattern);
    // The first tick after now that is not before date.
    static platform::Date firstTickFrom(platform::Date date, platform::Date now);
    // Whether the pattern has a field of seconds or of their fractions, outside its quoted text.
    static bool showsSeconds(const std::string& pattern);
};

#pragma once

#include <platform/time/DateFormatter.h>

// How the events list writes dates and times: the fixed patterns "M-dd-yy" (a day's header) and "h:mmaa" (an
// event's start), or, while the preference localeEventFormats is on, the locale's short date and short time.
class EventFormats {
public:
    static void setDayHeaderFormat(platform::DateFormatter& formatter);
    static void setStartTimeFormat(platform::DateFormatter& formatter);
};

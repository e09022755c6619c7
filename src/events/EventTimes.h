#pragma once

#include <platform/eventstore/Event.h>

#include <string>

// An event's date and times as its details and reminders show them, in the locale's own patterns.
class EventTimes {
public:
    // "Tue, Mar 7, 2017, 10:00 AM – 11:00 AM" in the user's zone; all-day events: "All day" and their days.
    static std::string when(const platform::Event& event);
    // "(9:00 AM – 10:00 AM New York)": the times in the event's own zone, when its clocks show other times
    // than the user's; empty otherwise.
    static std::string zoneWhen(const platform::Event& event);
    // "10:00 AM – 11:00 AM", or "All day".
    static std::string timeRange(const platform::Event& event);
};

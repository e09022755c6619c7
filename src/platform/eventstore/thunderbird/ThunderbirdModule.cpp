#include "ThunderbirdCalendarSource.h"

// The entry point of the module that holds Thunderbird's calendars (LoadableCalendarSource).
extern "C" platform::CalendarSource* velmora_calendar_source() { return new platform::ThunderbirdCalendarSource(); }

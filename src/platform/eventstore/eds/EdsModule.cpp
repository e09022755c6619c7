#include "EdsCalendarSource.h"

// The entry point of the module that holds Evolution Data Server's calendars (LoadableCalendarSource).
extern "C" platform::CalendarSource* velmora_calendar_source() { return new platform::EdsCalendarSource(); }

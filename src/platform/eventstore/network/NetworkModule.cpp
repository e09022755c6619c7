#include "UrlCalendarSource.h"

// The entry point of the module that holds the calendars subscribed to by address (LoadableCalendarSource).
extern "C" platform::CalendarSource* velmora_calendar_source() { return new platform::UrlCalendarSource(); }

#pragma once

namespace settings {

// The keys of the settings store, spelled as they are stored.
inline constexpr const char* showIcon = "showIcon";
inline constexpr const char* startAtLogin = "startAtLogin";
inline constexpr const char* showEvents = "showEvents";
inline constexpr const char* dateFormat = "dateFormat";
inline constexpr const char* setupDone = "setupDone";
// 0: the first weekday of the locale's region; 1 (Sunday, also when absent) to 7 (Saturday).
inline constexpr const char* firstWeekday = "firstWeekday";
// A column of week numbers left of the month grid; absent is off.
inline constexpr const char* showWeekNumbers = "showWeekNumbers";
// The events list's dates and times in the locale's short styles; absent is off (fixed patterns).
inline constexpr const char* localeEventFormats = "localeEventFormats";
// How many days from today the upcoming events cover, 1 to 31; while absent, seven days, as many as fit.
inline constexpr const char* upcomingDays = "upcomingDays";
inline constexpr int upcomingDaysMost = 31;
inline constexpr int upcomingDaysWhileAbsent = 7;
// IANA zone ids of clocks below the calendar and in the tooltip, in the order added; absent or empty is none.
inline constexpr const char* worldClocks = "worldClocks";
// The region of the public holidays the calendar shows ("DE", "DE-BY", "GB-SCT"); absent or unknown is none.
inline constexpr const char* holidayRegion = "holidayRegion";
// Beyond the first five: absent means on.
inline constexpr const char* showEventMarks = "showEventMarks";
inline constexpr const char* showReminders = "showReminders";

// The calendars: files and folders, subscribed addresses, and the identities of those switched off.
inline constexpr const char* calendarPaths = "calendarPaths";
inline constexpr const char* calendarURLs = "calendarURLs";
inline constexpr const char* hiddenCalendars = "hiddenCalendars";

inline constexpr const char* firstRunDateFormat = "EEE h:mm aa";

// Observed in this order, and unobserved in the same order.
inline constexpr const char* observedKeys[] = { dateFormat, showIcon, startAtLogin, showEvents, firstWeekday,
    showWeekNumbers, upcomingDays, worldClocks, holidayRegion };

} // namespace settings

#pragma once

namespace settings {

// The keys of the settings store, spelled as they are stored.
inline constexpr const char* showIcon = "showIcon";
inline constexpr const char* startAtLogin = "startAtLogin";
inline constexpr const char* showEvents = "showEvents";
inline constexpr const char* dateFormat = "dateFormat";
inline constexpr const char* setupDone = "setupDone";
// Beyond the first five: absent means on.
inline constexpr const char* showEventMarks = "showEventMarks";
inline constexpr const char* showReminders = "showReminders";

inline constexpr const char* firstRunDateFormat = "EEE h:mm aa";

// Observed in this order, and unobserved in the same order.
inline constexpr const char* observedKeys[] = { dateFormat, showIcon, startAtLogin, showEvents };

} // namespace settings

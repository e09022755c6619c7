#pragma once

#include <platform/defaults/UserDefaults.h>

// The preference firstWeekday as the store holds it.
class FirstWeekday {
public:
    // 0 (the first weekday of the locale's region) or 1 (Sunday) to 7 (Saturday). Absent, or anything else
    // written by hand into the store, is 1: the week from Sunday, as without the preference.
    static int storedValue(const platform::UserDefaults& prefs);
};

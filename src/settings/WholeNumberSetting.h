#pragma once

#include <platform/defaults/UserDefaults.h>

#include <optional>
#include <string>

// A preference that holds a whole number within bounds.
class WholeNumberSetting {
public:
    // The stored number; none when the key is absent or holds anything else (a fraction, a number out of the
    // bounds, a text written by hand into the store).
    static std::optional<int> storedValue(
        const platform::UserDefaults& prefs, const std::string& key, int lowest, int highest);
};

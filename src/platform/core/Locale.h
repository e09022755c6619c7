#pragma once

#include <optional>
#include <string>

namespace platform {

// The user's locale: LC_ALL, then LC_TIME, then LANG ("de_DE.UTF-8" is "de_DE"; "C" and "POSIX" are
// "en_US_POSIX"), as an ICU locale identifier.
class Locale {
public:
    static std::string currentLocaleIdentifier();
    // Replaces the locale read from the environment (nullopt: read it again). Counts as a change.
    static void overrideCurrentLocale(const std::optional<std::string>& identifier);
    // Grows by one at every change of the locale or of the time zone, so that cached formatters
    // and calendars know when to rebuild.
    static unsigned long settingsGeneration();
    static void noteSettingsChanged();
};

} // namespace platform

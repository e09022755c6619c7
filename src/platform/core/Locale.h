#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// The user's locale: LC_ALL, then LC_TIME, then LANG ("de_DE.UTF-8" is "de_DE"; "C" and "POSIX" are
// "en_US_POSIX"), as an ICU locale identifier.
class Locale {
public:
    static std::string currentLocaleIdentifier();
    // The languages of the interface's texts, most wanted first, as locale identifiers ("pt_BR", "de"): the
    // overriding locale when there is one, else GNU's LANGUAGE list and then LC_ALL, LC_MESSAGES or LANG. A C
    // or POSIX locale means English and nothing else, as it does for the C library.
    static std::vector<std::string> preferredLanguages();
    // Replaces the locale read from the environment (nullopt: read it again). Counts as a change.
    static void overrideCurrentLocale(const std::optional<std::string>& identifier);
    // Grows by one at every change of the locale or of the time zone, so that cached formatters
    // and calendars know when to rebuild.
    static unsigned long settingsGeneration();
    static void noteSettingsChanged();
};

} // namespace platform

#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// The user's locale: LC_ALL, then the desktop's changed region, then LC_TIME, then LANG ("de_DE.UTF-8" is
// "de_DE"; "C" and "POSIX" are "en_US_POSIX"), as an ICU locale identifier.
class Locale {
public:
    static std::string currentLocaleIdentifier();
    // The languages of the interface's texts, most wanted first, as locale identifiers ("pt_BR", "de"): the
    // overriding locale when there is one, else GNU's LANGUAGE list and then LC_ALL, LC_MESSAGES or LANG. A C
    // or POSIX locale means English and nothing else, as it does for the C library.
    static std::vector<std::string> preferredLanguages();
    // Replaces the locale read from the environment (nullopt: read it again). Counts as a change.
    static void overrideCurrentLocale(const std::optional<std::string>& identifier);
    // The region that the desktop's settings name now, when it differs from the one the program started
    // with (SystemLocaleWatcher): it comes before the environment's LC_TIME and LANG, which a running process
    // cannot see change; LC_ALL still comes first. nullopt: none. Counts as a change.
    static void setDesktopLocale(const std::optional<std::string>& identifier);
    // A POSIX locale name ("de_DE.UTF-8@euro") as an ICU locale identifier ("de_DE"); C and POSIX are
    // "en_US_POSIX".
    static std::string localeIdentifierFromPosix(const std::string& name);
    // The interface's language (the first of the preferred languages) or the region's language is written
    // right to left (Arabic, Hebrew, Persian, Urdu...): the menu and the windows are mirrored then.
    static bool isRightToLeft();
    // The same for one locale identifier: its script, or its language's usual script.
    static bool writesRightToLeft(const std::string& identifier);
    // Grows by one at every change of the locale or of the time zone, so that cached formatters
    // and calendars know when to rebuild.
    static unsigned long settingsGeneration();
    static void noteSettingsChanged();
};

} // namespace platform

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Follows the desktop's region setting while the program runs. A process takes its locale from its environment,
// which cannot change once it runs, so the files that hold the setting are watched, as the zone's are:
// KDE's $XDG_CONFIG_HOME/plasma-localerc ([Formats]), the user's $XDG_CONFIG_HOME/locale.conf, and the system's
// /etc/locale.conf and /etc/default/locale, which systemd-localed writes (its property changes on the system
// bus are a reason to look again). The first of them that names a locale (LC_TIME, else LANG) is the desktop's.
// When that changes, Locale takes it (setDesktopLocale; back to the start's value, the environment again), so that
// formatters and calendars follow, and onChange is called. The interface's language stays until the next start.
class SystemLocaleWatcher {
public:
    explicit SystemLocaleWatcher(std::function<void()> onChange);
    ~SystemLocaleWatcher();
    SystemLocaleWatcher(const SystemLocaleWatcher&) = delete;
    SystemLocaleWatcher& operator=(const SystemLocaleWatcher&) = delete;

    struct SettingFile {
        std::string path;
        // The INI section that holds the keys, or none for a file of KEY=value lines.
        std::optional<std::string> section;
    };
    // The files looked at, the first that names a locale winning. The system's folder is
    // $VELMORA_SYSCONFDIR when that is set (tests), else /etc.
    static std::vector<SettingFile> settingFiles();
    // The locale the files name, as an ICU identifier.
    static std::optional<std::string> desktopLocale();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform

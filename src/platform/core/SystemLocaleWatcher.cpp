/*
 * Reads the locale from an ordered list of setting files and reports when it changes. Whenever the
 * files watcher calls check, desktopLocale reads the files afresh and the result is compared with
 * the last one, so a write that leaves the locale as it was goes unreported. On a real change
 * Locale is updated first and onChange runs after it, so the callback already sees the new locale.
 */
#include "SystemLocaleWatcher.h"

#include "FileSystem.h"
#include "Locale.h"
#include "qt/SettingFilesWatcher.h"

#include <cstdlib>
#include <sstream>

namespace platform {

namespace {

    // Far more than a locale setting takes.
    constexpr std::int64_t settingFileLimit = 64 * 1024;

    std::string environmentFolder(const char* variable, const std::string& fallback)
    {
        // A variable set to nothing counts as unset.
        const char* value = std::getenv(variable);
        return value && *value ? value : fallback;
    }

    std::string trimmed(const std::string& text)
    {
        auto first = text.find_first_not_of(" \t\r");
        if (first == std::string::npos)
            return {};
        return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
    }

    // KEY=value lines, the value perhaps in quotes as a shell reads it; in an INI file only those of the section.
    std::optional<std::string> localeIn(const std::string& text, const std::optional<std::string>& section)
    {
        std::optional<std::string> time, language;
        // Without a section to look for, lines count from the top of the file; a header in such a
        // file ends that, as the test below then yields false.
        bool inSection = !section;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            line = trimmed(line);
            if (line.empty() || line.front() == '#' || line.front() == ';')
                continue;
            if (line.front() == '[') {
                inSection = section && line == "[" + *section + "]";
                continue;
            }
            auto equals = line.find('=');
            if (!inSection || equals == std::string::npos)
                continue;
            std::string key = trimmed(line.substr(0, equals));
            std::string value = trimmed(line.substr(equals + 1));
            // The length test keeps a lone quote from being taken as both the opening and the
            // closing one.
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            // An empty LC_TIME is passed over, so that it does not hide a LANG that has a value.
            if (value.empty())
                continue;
            if (key == "LC_TIME")
                time = value;
            else if (key == "LANG")
                language = value;
        }
        if (!time && !language)
            return std::nullopt;
        // LC_TIME wins wherever it stands: LANG=en_US.UTF-8 with LC_TIME=de_DE.UTF-8 gives the
        // identifier for de_DE.UTF-8. Of repeated keys the last one counts.
        return Locale::localeIdentifierFromPosix(time ? *time : *language);
    }

    std::vector<std::string> settingFilePaths()
    {
        std::vector<std::string> paths;
        for (const auto& file : SystemLocaleWatcher::settingFiles())
            paths.push_back(file.path);
        return paths;
    }

} // namespace

std::vector<SystemLocaleWatcher::SettingFile> SystemLocaleWatcher::settingFiles()
{
    std::string config = environmentFolder("XDG_CONFIG_HOME", environmentFolder("HOME", "") + "/.config");
    std::string system = environmentFolder("VELMORA_SYSCONFDIR", "/etc");
    return { { config + "/plasma-localerc", "Formats" }, { config + "/locale.conf", std::nullopt },
        { system + "/locale.conf", std::nullopt }, { system + "/default/locale", std::nullopt } };
}

std::optional<std::string> SystemLocaleWatcher::desktopLocale()
{
    // Each file is settled before the next is opened, so a LANG in an earlier file beats an
    // LC_TIME in a later one. A file that gives no text is skipped like one that names no locale.
    for (const SettingFile& file : settingFiles()) {
        auto contents = FileSystem::readFile(file.path, settingFileLimit);
        if (!contents.text)
            continue;
        if (auto locale = localeIn(*contents.text, file.section))
            return locale;
    }
    return std::nullopt;
}

struct SystemLocaleWatcher::Impl {
    explicit Impl(std::function<void()> onChange)
        : onChange(std::move(onChange))
        , initial(desktopLocale())
        , locale(initial)
        , files(settingFilePaths, { "org.freedesktop.locale1", "/org/freedesktop/locale1" }, [this] { check(); })
    {
    }
    void check();

    std::function<void()> onChange;
    // What the files named at start, and at the last look.
    std::optional<std::string> initial;
    std::optional<std::string> locale;
    // Declared last, so that the values check compares exist before the watcher can call it, and
    // outlive it on destruction.
    SettingFilesWatcher files;
};

void SystemLocaleWatcher::Impl::check()
{
    std::optional<std::string> current = desktopLocale();
    if (current == locale)
        return;
    // Stored before the calls below, so that a check started from onChange finds nothing new and
    // returns.
    locale = current;
    // Back to what they named at start, the files agree with the environment the program started in again.
    Locale::setDesktopLocale(current == initial ? std::nullopt : current);
    if (onChange)
        onChange();
}

SystemLocaleWatcher::SystemLocaleWatcher(std::function<void()> onChange)
    : impl_(std::make_unique<Impl>(std::move(onChange)))
{
}

SystemLocaleWatcher::~SystemLocaleWatcher() = default;

} // namespace platform

#include "SystemLocaleWatcher.h"

#include "FileSystem.h"
#include "Locale.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QPointer>
#include <QTimer>

#include <cstdlib>
#include <sstream>

namespace platform {

namespace {

    // Settings are written by renaming a new file over the old: the changes of a short while are looked at together.
    constexpr int settleMilliseconds = 50;
    // Far more than a locale setting takes.
    constexpr std::int64_t settingFileLimit = 64 * 1024;

    const char* const localeService = "org.freedesktop.locale1";
    const char* const localePath = "/org/freedesktop/locale1";
    const char* const propertiesInterface = "org.freedesktop.DBus.Properties";
    const char* const propertiesChanged = "PropertiesChanged";

    std::string environmentFolder(const char* variable, const std::string& fallback)
    {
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
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            if (value.empty())
                continue;
            if (key == "LC_TIME")
                time = value;
            else if (key == "LANG")
                language = value;
        }
        if (!time && !language)
            return std::nullopt;
        return Locale::localeIdentifierFromPosix(time ? *time : *language);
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
    {
    }
    ~Impl()
    {
        if (!settle)
            return;
        // As with the zone's watcher: the bus's hook on the timer stays until the timer goes, later.
        QObject::disconnect(looking);
        QDBusConnection::systemBus().disconnect(
            localeService, localePath, propertiesInterface, propertiesChanged, settle, SLOT(start()));
        settle->deleteLater();
    }
    void start();
    void watch();
    void check();

    std::function<void()> onChange;
    // What the files named at start, and at the last look.
    std::optional<std::string> initial;
    std::optional<std::string> locale;
    QPointer<QTimer> settle;
    QPointer<QFileSystemWatcher> files;
    QMetaObject::Connection looking;
};

void SystemLocaleWatcher::Impl::start()
{
    if (!QCoreApplication::instance())
        return;
    settle = new QTimer(QCoreApplication::instance());
    settle->setSingleShot(true);
    settle->setInterval(settleMilliseconds);
    looking = QObject::connect(settle, &QTimer::timeout, settle, [this] { check(); });
    files = new QFileSystemWatcher(settle);
    auto changed = [timer = settle] { timer->start(); };
    QObject::connect(files, &QFileSystemWatcher::directoryChanged, settle, changed);
    QObject::connect(files, &QFileSystemWatcher::fileChanged, settle, changed);
    watch();
    // Silently nothing without a system bus; the files are watched all the same.
    QDBusConnection::systemBus().connect(
        localeService, localePath, propertiesInterface, propertiesChanged, settle, SLOT(start()));
}

// The folders show a file made, removed or renamed over; the files themselves one written in place. A watch
// on a file renamed over ends with it, so the files' watches are renewed after every look.
void SystemLocaleWatcher::Impl::watch()
{
    if (!files->files().isEmpty())
        files->removePaths(files->files());
    for (const SettingFile& file : settingFiles()) {
        QString path = QString::fromStdString(file.path);
        QString folder = QFileInfo(path).absolutePath();
        if (!files->directories().contains(folder) && QFileInfo::exists(folder))
            files->addPath(folder);
        if (QFileInfo::exists(path))
            files->addPath(path);
    }
}

void SystemLocaleWatcher::Impl::check()
{
    watch();
    std::optional<std::string> current = desktopLocale();
    if (current == locale)
        return;
    locale = current;
    // Back to what they named at start, the files agree with the environment the program started in again.
    Locale::setDesktopLocale(current == initial ? std::nullopt : current);
    if (onChange)
        onChange();
}

SystemLocaleWatcher::SystemLocaleWatcher(std::function<void()> onChange)
    : impl_(std::make_unique<Impl>(std::move(onChange)))
{
    impl_->start();
}

SystemLocaleWatcher::~SystemLocaleWatcher() = default;

} // namespace platform

#include "UserDefaults.h"

#include <platform/defaults/qt/Appearance.h>

#include <platform/defaults/json/SettingsJson.h>

#include <platform/core/FaultLine.h>
#include <platform/core/FileSystem.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QPointer>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <set>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>

namespace platform {

namespace {
    std::shared_ptr<UserDefaults> standardStore;
    std::string standardStorePathOverride;

    constexpr mode_t fileMode = 0600;
    constexpr mode_t folderMode = 0700;

    using Members = std::vector<SettingsJson::Member>;

    std::string errorText(int error) { return std::strerror(error); }

    std::string modeText(mode_t mode) { return mode == fileMode ? "0600" : "0700"; }

    // Exclusive for the time of one read-merge-write, against the other processes sharing the file. A lock on
    // the folder rather than on a lock file of its own, so that nothing but the store is kept there.
    int lockFolder(const std::string& folder)
    {
        int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return -1;
        while (flock(fd, LOCK_EX) != 0 && errno == EINTR) { }
        return fd;
    }

    void unlockFolder(int fd)
    {
        if (fd >= 0)
            close(fd);
    }

    // In time linear in the number of keys, which a hostile store makes large.
    std::vector<std::string> keysThatDiffer(const Members& before, const Members& after)
    {
        std::unordered_map<std::string_view, std::string_view> earlier;
        for (const auto& member : before)
            earlier.emplace(member.key, member.rawValue);
        std::set<std::string> keys;
        for (const auto& member : after) {
            auto found = earlier.find(member.key);
            if (found == earlier.end() || found->second != member.rawValue)
                keys.insert(member.key);
            if (found != earlier.end())
                earlier.erase(found);
        }
        for (const auto& [key, value] : earlier)
            keys.insert(std::string(key));
        return { keys.begin(), keys.end() };
    }
}

struct UserDefaults::Impl {
    // What a file that is not a JSON object leads to, by when it is found.
    enum class Sync {
        // Opening the store: the file is moved aside and the store starts empty.
        Load,
        // Another program changed it: it may be in the middle of writing it, so it is left alone for now and the
        // values read before are kept.
        Watch,
        // Before a write: it is moved aside and the values read before are written in its place.
        Write,
    };
    struct Observation {
        KeyValueObserver* observer;
        unsigned options;
        void* context;
    };

    Impl(UserDefaults& owner, std::string path)
        : owner(owner)
        , path(std::move(path))
        , folder(FileSystem::folderOf(this->path))
        , ownsFolder(this->path == UserDefaults::defaultStorePath())
    {
    }
    ~Impl()
    {
        // An observer may drop the store while the watcher is delivering the change it reacts to.
        if (watcher) {
            watcher->disconnect();
            watcher->deleteLater();
        }
    }

    void open();
    std::optional<std::string> rawValue(const std::string& key) const;
    void write(const std::string& key, const std::optional<std::string>& rawValue);
    void fileMayHaveChanged();
    void notify(const std::string& key);

    UserDefaults& owner;
    std::string path;
    std::string folder;
    // The default store's folder is ours alone and is kept at 0700; a folder chosen by a tool is left as it is.
    bool ownsFolder;
    Members members;
    // The file's text as last read or written; nullopt while there is no file.
    std::optional<std::string> fileText;
    // A file that cannot be read, or not be moved aside, is never written over.
    bool fileUsable = true;
    // What is wrong with the store's files, a line for each: a fault is said when it begins or changes, not
    // at every write while it lasts, however the faults of a read-only folder take turns.
    enum class Fault { Folder, Mode, Read, Write };
    std::map<Fault, std::string> faults;
    // Keys already reported for holding a value of another type than the one read.
    std::set<std::string> mistypedKeys;
    void reportMistyped(const std::string& key, const char* expected);
    std::map<std::string, std::vector<Observation>> observations;
    QPointer<QFileSystemWatcher> watcher;

private:
    std::vector<std::string> syncWithFile(Sync sync);
    bool writeFile(const std::string& text);
    void repairModes();
    void watch();
    void report(Fault fault, const std::string& line);
    void cleared(Fault fault) { faults.erase(fault); }
};

void UserDefaults::Impl::report(Fault fault, const std::string& line)
{
    auto [known, added] = faults.try_emplace(fault, line);
    if (!added && known->second == line)
        return;
    known->second = line;
    reportFault(line);
}

void UserDefaults::Impl::reportMistyped(const std::string& key, const char* expected)
{
    if (mistypedKeys.insert(key + '\n' + expected).second)
        reportFault(
            "the setting " + key + " in " + path + " is not " + expected + "; it is kept as it is and read as unset");
}

void UserDefaults::Impl::repairModes()
{
    // Quietly, as nothing is lost; only a repair that fails is worth a line.
    auto repair = [&](const std::string& entry, mode_t wanted, auto isOfType) {
        struct stat info;
        if (lstat(entry.c_str(), &info) != 0 || !isOfType(info.st_mode) || info.st_uid != geteuid()
            || (info.st_mode & 07777) == wanted)
            return true;
        if (chmod(entry.c_str(), wanted) == 0)
            return true;
        int error = errno;
        report(Fault::Mode, "cannot set the mode of " + entry + " to " + modeText(wanted) + ": " + errorText(error));
        return false;
    };
    const bool folderRight = !ownsFolder || repair(folder, folderMode, [](mode_t mode) { return S_ISDIR(mode); });
    if (repair(path, fileMode, [](mode_t mode) { return S_ISREG(mode); }) && folderRight)
        cleared(Fault::Mode);
}

void UserDefaults::Impl::open()
{
    if (auto failure = FileSystem::makePrivateFolders(folder))
        report(Fault::Folder, "cannot create the settings folder " + folder + ": " + *failure);
    int lock = lockFolder(folder);
    // Left behind by a writer that was killed; no writer is active while we hold the folder's lock.
    if (lock >= 0)
        FileSystem::removeLeftoverTemporaries(path);
    syncWithFile(Sync::Load);
    unlockFolder(lock);
    watch();
}

std::vector<std::string> UserDefaults::Impl::syncWithFile(Sync sync)
{
    repairModes();
    FileSystem::Contents contents = FileSystem::readFile(path, storeSizeLimit);
    std::optional<std::string>& text = contents.text;
    if (!text && contents.error != ENOENT) {
        report(Fault::Read,
            "cannot read the settings file " + path + " (" + contents.problem
                + "); it is left as it is and changes are kept in memory only");
        fileUsable = false;
        return {};
    }
    if (text == fileText) {
        cleared(Fault::Read);
        fileUsable = true;
        return {};
    }
    std::optional<Members> fresh = text ? SettingsJson::parseObject(*text) : Members {};
    if (!fresh && sync == Sync::Watch) {
        report(Fault::Read, "the settings file " + path + " is not a JSON object; keeping the settings read before");
        return {};
    }
    if (!fresh) {
        auto movedTo = FileSystem::moveAside(path);
        if (!movedTo) {
            int error = errno;
            report(Fault::Read,
                "the settings file " + path + " is not a JSON object and cannot be moved aside (" + errorText(error)
                    + "); it is left as it is and changes are kept in memory only");
            fileUsable = false;
            return {};
        }
        reportFault("the settings file " + path + " is not a JSON object; moved it to " + *movedTo
            + (sync == Sync::Load ? " and started with empty settings" : " and wrote the settings read before"));
        fresh = sync == Sync::Load ? Members {} : members;
        text.reset();
    }
    cleared(Fault::Read);
    fileText = text;
    fileUsable = true;
    auto changed = keysThatDiffer(members, *fresh);
    members = std::move(*fresh);
    return changed;
}

bool UserDefaults::Impl::writeFile(const std::string& text)
{
    if (auto failure = FileSystem::replaceFile(path, text, FileAccess::OwnerOnly)) {
        report(Fault::Write, "cannot write the settings file " + path + ": " + *failure);
        return false;
    }
    cleared(Fault::Write);
    return true;
}

std::optional<std::string> UserDefaults::Impl::rawValue(const std::string& key) const
{
    auto found = std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.key == key; });
    if (found == members.end())
        return std::nullopt;
    return found->rawValue;
}

void UserDefaults::Impl::write(const std::string& key, const std::optional<std::string>& value)
{
    FileSystem::makePrivateFolders(folder);
    int lock = lockFolder(folder);
    // Another process may have written since we last looked: take its values first, so neither loses the other's.
    auto changed = syncWithFile(Sync::Write);
    auto found = std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.key == key; });
    bool modified = true;
    if (value && found != members.end())
        modified = std::exchange(found->rawValue, *value) != *value;
    else if (value)
        members.push_back({ key, *value });
    else if (found != members.end())
        members.erase(found);
    else
        modified = false;
    if (modified && fileUsable) {
        std::string text = SettingsJson::serializeObject(members);
        if (writeFile(text))
            fileText = std::move(text);
    }
    unlockFolder(lock);
    watch();
    std::erase(changed, key);
    for (const auto& changedKey : changed)
        notify(changedKey);
    notify(key);
}

void UserDefaults::Impl::fileMayHaveChanged()
{
    int lock = lockFolder(folder);
    auto changed = syncWithFile(Sync::Watch);
    unlockFolder(lock);
    watch();
    for (const auto& key : changed)
        notify(key);
}

void UserDefaults::Impl::watch()
{
    if (!QCoreApplication::instance())
        return;
    if (!watcher) {
        // Owned by the application as well, so that it goes before the event loop does.
        watcher = new QFileSystemWatcher(QCoreApplication::instance());
        QObject::connect(watcher, &QFileSystemWatcher::directoryChanged, watcher, [this] { fileMayHaveChanged(); });
        QObject::connect(watcher, &QFileSystemWatcher::fileChanged, watcher, [this] { fileMayHaveChanged(); });
    }
    // The folder shows files renamed into place; the file itself shows writes made in place, by an editor.
    // A file watch ends with the file it watched, so it is renewed after each change.
    QString folderPath = QString::fromStdString(folder);
    QString filePath = QString::fromStdString(path);
    if (!watcher->directories().contains(folderPath) && QFileInfo::exists(folderPath))
        watcher->addPath(folderPath);
    if (!watcher->files().contains(filePath) && QFileInfo::exists(filePath))
        watcher->addPath(filePath);
}

void UserDefaults::Impl::notify(const std::string& key)
{
    auto found = observations.find(key);
    if (found == observations.end())
        return;
    auto raw = rawValue(key);
    auto value = raw ? SettingsJson::decodeValue(*raw) : std::nullopt;
    // An observer may remove itself or others while being called: each is looked up again before its call.
    auto snapshot = found->second;
    for (const auto& observation : snapshot) {
        auto current = observations.find(key);
        if (current == observations.end()
            || std::none_of(current->second.begin(), current->second.end(), [&](const Observation& o) {
                   return o.observer == observation.observer && o.context == observation.context;
               }))
            continue;
        ChangeDictionary change;
        if (value && (observation.options & KeyValueObservingOptionNew))
            change.emplace(NSKeyValueChangeNewKey, *value);
        observation.observer->observeValueForKeyPath(key, &owner, change, observation.context);
    }
}

std::shared_ptr<UserDefaults> UserDefaults::standardUserDefaults()
{
    if (!standardStore)
        standardStore = std::make_shared<UserDefaults>(
            standardStorePathOverride.empty() ? defaultStorePath() : standardStorePathOverride);
    return standardStore;
}

void UserDefaults::setStandardStorePath(const std::string& path)
{
    standardStorePathOverride = path;
    standardStore.reset();
}

std::string UserDefaults::defaultStorePath()
{
    // A relative XDG_CONFIG_HOME is to be ignored, as the base directory specification says.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string base = config && config[0] == '/' ? std::string(config) : QDir::homePath().toStdString() + "/.config";
    return base + "/velmora/settings.json";
}

UserDefaults::UserDefaults(const std::string& path)
    : impl_(std::make_unique<Impl>(*this, path))
{
    impl_->open();
}

UserDefaults::~UserDefaults() = default;

std::optional<DefaultsValue> UserDefaults::objectForKey(const std::string& key) const
{
    // The desktop's values (the appearance) are held in memory and never part of the file.
    if (auto system = systemValue(key))
        return *system;
    auto raw = impl_->rawValue(key);
    return raw ? SettingsJson::decodeValue(*raw) : std::nullopt;
}

bool UserDefaults::boolForKey(const std::string& key) const
{
    auto value = objectForKey(key);
    auto boolean = value ? std::get_if<bool>(&*value) : nullptr;
    if (value && !boolean)
        impl_->reportMistyped(key, "a boolean");
    return boolean && *boolean;
}

std::optional<std::string> UserDefaults::stringForKey(const std::string& key) const
{
    auto value = objectForKey(key);
    auto string = value ? std::get_if<std::string>(&*value) : nullptr;
    if (value && !string)
        impl_->reportMistyped(key, "a text");
    return string ? std::optional(*string) : std::nullopt;
}

std::optional<std::vector<std::string>> UserDefaults::stringArrayForKey(const std::string& key) const
{
    auto value = objectForKey(key);
    auto strings = value ? std::get_if<std::vector<std::string>>(&*value) : nullptr;
    return strings ? std::optional(*strings) : std::nullopt;
}

void UserDefaults::setBool(bool value, const std::string& key) { impl_->write(key, value ? "true" : "false"); }

void UserDefaults::setObject(const DefaultsValue& value, const std::string& key)
{
    auto raw = SettingsJson::encodeValue(value);
    if (!raw) {
        reportFault("the setting " + key + " is not stored: JSON cannot hold the number");
        return;
    }
    impl_->write(key, raw);
}

void UserDefaults::removeObjectForKey(const std::string& key) { impl_->write(key, std::nullopt); }

void UserDefaults::addObserver(KeyValueObserver* observer, const std::string& keyPath, unsigned options, void* context)
{
    impl_->observations[keyPath].push_back({ observer, options, context });
}

void UserDefaults::removeObserver(KeyValueObserver* observer, const std::string& keyPath)
{
    auto found = impl_->observations.find(keyPath);
    if (found == impl_->observations.end())
        return;
    auto& list = found->second;
    // Removes one registration, the latest, as each addObserver adds one.
    auto last = std::find_if(list.rbegin(), list.rend(), [&](const auto& o) { return o.observer == observer; });
    if (last != list.rend())
        list.erase(std::next(last).base());
    if (list.empty())
        impl_->observations.erase(found);
}

void UserDefaults::setSystemValue(const std::string& key, const std::optional<std::string>& value)
{
    setSystemValueImpl(key, value);
}

const std::string& UserDefaults::path() const { return impl_->path; }

} // namespace platform

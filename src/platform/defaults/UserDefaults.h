#pragma once

#include "DefaultsValue.h"
#include "KeyValueObserver.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The program's settings store: the JSON object file $XDG_CONFIG_HOME/velmora/settings.json (0600 in a
// 0700 folder). Writes persist at once and atomically; keys the program does not know are kept as they
// are. A file that is not valid JSON is moved aside (settings.json.corrupt-<timestamp>), never overwritten
// in place. Changes written by another process are picked up and reach the observers of the changed keys.
// System keys ("AppleInterfaceStyle") come from the desktop, not from the file.
class UserDefaults {
public:
    // Far above any real store; a link to /dev/zero or a huge file is refused, not read.
    static constexpr std::int64_t storeSizeLimit = 16 * 1024 * 1024;

    static std::shared_ptr<UserDefaults> standardUserDefaults();
    // Points the standard store at another file before first use (tests and tools); an empty path
    // restores the default location. Drops the current standard store.
    static void setStandardStorePath(const std::string& path);
    static std::string defaultStorePath();

    explicit UserDefaults(const std::string& path);
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    std::optional<DefaultsValue> objectForKey(const std::string& key) const;
    // A missing or non-boolean value reads false.
    bool boolForKey(const std::string& key) const;
    // A missing or non-text value reads as no text.
    std::optional<std::string> stringForKey(const std::string& key) const;
    std::optional<std::vector<std::string>> stringArrayForKey(const std::string& key) const;

    void setBool(bool value, const std::string& key);
    void setObject(const DefaultsValue& value, const std::string& key);
    void removeObjectForKey(const std::string& key);

    // The observer is held weakly: it must be removed before it is destroyed.
    void addObserver(KeyValueObserver* observer, const std::string& keyPath, unsigned options, void* context);
    void removeObserver(KeyValueObserver* observer, const std::string& keyPath);

    // Values that the desktop provides under system keys, e.g. "AppleInterfaceStyle" = "Dark".
    static void setSystemValue(const std::string& key, const std::optional<std::string>& value);

    const std::string& path() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform

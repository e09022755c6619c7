// Stand-in for the settings store until it is merged: values in memory only, enough for the event store's
// tests ("calendarPaths"). Delete this file when the real UserDefaults lands.
#include <platform/UserDefaults.h>

#include <map>

namespace platform {

struct UserDefaults::Impl {
    std::string path;
    std::map<std::string, DefaultsValue> values;
};

namespace {
    std::shared_ptr<UserDefaults> standardStore;
}

std::shared_ptr<UserDefaults> UserDefaults::standardUserDefaults()
{
    if (!standardStore)
        standardStore = std::make_shared<UserDefaults>("");
    return standardStore;
}

UserDefaults::UserDefaults(const std::string& path)
    : impl_(std::make_unique<Impl>())
{
    impl_->path = path;
}

UserDefaults::~UserDefaults() = default;

std::optional<DefaultsValue> UserDefaults::objectForKey(const std::string& key) const
{
    auto found = impl_->values.find(key);
    if (found == impl_->values.end())
        return std::nullopt;
    return found->second;
}

std::optional<std::vector<std::string>> UserDefaults::stringArrayForKey(const std::string& key) const
{
    std::optional<DefaultsValue> value = objectForKey(key);
    if (!value || !std::holds_alternative<std::vector<std::string>>(*value))
        return std::nullopt;
    return std::get<std::vector<std::string>>(*value);
}

void UserDefaults::setObject(const DefaultsValue& value, const std::string& key) { impl_->values[key] = value; }

void UserDefaults::removeObjectForKey(const std::string& key) { impl_->values.erase(key); }

} // namespace platform

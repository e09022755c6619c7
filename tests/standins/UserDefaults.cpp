/*
 * Answers string lookups from one process-wide map, which setSystemValue fills. Each object stores
 * its path, but lookups do not use it, so all instances give the same answers.
 */
#include "platform/UserDefaults.h"

#include <map>

namespace platform {

namespace {
    std::shared_ptr<UserDefaults> standard;
    std::map<std::string, std::string> systemValues;
}

struct UserDefaults::Impl {
    std::string path;
};

std::shared_ptr<UserDefaults> UserDefaults::standardUserDefaults()
{
    if (!standard)
        standard = std::make_shared<UserDefaults>("");
    return standard;
}

UserDefaults::UserDefaults(const std::string& path)
    : impl_(std::make_unique<Impl>())
{
    impl_->path = path;
}
UserDefaults::~UserDefaults() = default;

std::optional<std::string> UserDefaults::stringForKey(const std::string& key) const
{
    auto found = systemValues.find(key);
    if (found == systemValues.end())
        return std::nullopt;
    return found->second;
}

// Passing no value removes the key, after which stringForKey gives nullopt; removing an absent key
// changes nothing.
void UserDefaults::setSystemValue(const std::string& key, const std::optional<std::string>& value)
{
    if (value)
        systemValues[key] = *value;
    else
        systemValues.erase(key);
}

} // namespace platform

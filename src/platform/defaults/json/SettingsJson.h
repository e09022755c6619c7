#pragma once

// Internal to the platform: the text of the settings file, a JSON object.

#include <platform/defaults/DefaultsValue.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Reads and writes the settings file's JSON object member by member. Each value is kept as its raw JSON text,
// so values that the store cannot represent (objects, null, numbers beyond a double) are written back exactly
// as they were read.
class SettingsJson {
public:
    struct Member {
        std::string key;
        std::string rawValue;
        bool operator==(const Member&) const = default;
    };

    // The members of a JSON object text in file order; a repeated key keeps its first place and takes its
    // last value. Nullopt when the text is not valid JSON or not an object.
    static std::optional<std::vector<Member>> parseObject(std::string_view text);
    static std::string serializeObject(const std::vector<Member>& members);

    // A boolean, number, text or array of texts; nullopt for any other JSON value.
    static std::optional<DefaultsValue> decodeValue(std::string_view rawValue);
    // Nullopt for a number that JSON cannot hold (infinite or not a number).
    static std::optional<std::string> encodeValue(const DefaultsValue& value);
};

} // namespace platform

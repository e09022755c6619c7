#pragma once

#include <platform/defaults/UserDefaults.h>

#include <variant>

namespace settings {

// A switch of a feature that the first-run settings do not name: on unless the store holds false for it.
inline bool isSwitchedOn(const platform::UserDefaults& store, const char* key)
{
    auto value = store.objectForKey(key);
    return !value || !std::holds_alternative<bool>(*value) || std::get<bool>(*value);
}

} // namespace settings

#pragma once

#include "DefaultsValue.h"

#include <map>
#include <optional>
#include <string>

namespace platform {

// The change record's key under which the new value is delivered.
inline constexpr const char* NSKeyValueChangeNewKey = "new";

using ChangeDictionary = std::map<std::string, DefaultsValue>;

// Observing options: deliver the new value in the change record.
enum KeyValueObservingOptions : unsigned { KeyValueObservingOptionNew = 1 };

class KeyValueObserver {
public:
    virtual ~KeyValueObserver() = default;
    // Called after each write of an observed key. A removed key delivers a record without a new value.
    virtual void observeValueForKeyPath(const std::optional<std::string>& keyPath, const void* object,
        const std::optional<ChangeDictionary>& change, void* context)
        = 0;
};

} // namespace platform

#pragma once

#include <string>
#include <variant>
#include <vector>

namespace platform {

// A value held by the settings store: a boolean, a number, a text or a list of texts.
using DefaultsValue = std::variant<bool, double, std::string, std::vector<std::string>>;

} // namespace platform

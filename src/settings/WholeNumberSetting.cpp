/*
 * Gives one preference as an int when it is whole and within the bounds.
 */
#include "WholeNumberSetting.h"

#include <cmath>
#include <variant>

std::optional<int> WholeNumberSetting::storedValue(
    const platform::UserDefaults& prefs, const std::string& key, int lowest, int highest)
{
    auto stored = prefs.objectForKey(key);
    const double* number = stored ? std::get_if<double>(&*stored) : nullptr;
    // NaN fails against its own floor, and the bounds are checked before the cast.
    if (!number || *number != std::floor(*number) || *number < lowest || *number > highest)
        return std::nullopt;
    return static_cast<int>(*number);
}

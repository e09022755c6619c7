/*
 * Checks the stored number before its cast to int, so text, 2.5, 8 and NaN all give 1, never a
 * cast out of range.
 */
#include "FirstWeekday.h"

#include "PreferenceKeys.h"

#include <cmath>
#include <variant>

int FirstWeekday::storedValue(const platform::UserDefaults& prefs)
{
    auto stored = prefs.objectForKey(settings::firstWeekday);
    const double* number = stored ? std::get_if<double>(&*stored) : nullptr;
    if (!number || *number != std::floor(*number) || *number < 0 || *number > 7)
        return 1;
    return static_cast<int>(*number);
}

/*
 * Leaves the check for 0 to 7 to WholeNumberSetting and falls back to 1.
 */
#include "FirstWeekday.h"

#include "PreferenceKeys.h"
#include "WholeNumberSetting.h"

int FirstWeekday::storedValue(const platform::UserDefaults& prefs)
{
    return WholeNumberSetting::storedValue(prefs, settings::firstWeekday, 0, 7).value_or(1);
}

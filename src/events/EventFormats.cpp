/*
 * Picks between a locale style and a fixed pattern on a formatter the caller owns; the preference
 * is read again at each call, so a change applies to the next formatter set up.
 */
#include "EventFormats.h"

#include <settings/PreferenceKeys.h>

#include <platform/defaults/UserDefaults.h>

using namespace platform;

namespace {

bool localeFormats() { return UserDefaults::standardUserDefaults()->boolForKey(settings::localeEventFormats); }

} // namespace

void EventFormats::setDayHeaderFormat(DateFormatter& formatter)
{
    if (localeFormats())
        formatter.setDateStyle(DateFormatterStyle::Short);
    else
        formatter.setDateFormat(std::string("M-dd-yy"));
}

void EventFormats::setStartTimeFormat(DateFormatter& formatter)
{
    if (localeFormats())
        formatter.setTimeStyle(DateFormatterStyle::Short);
    else
        formatter.setDateFormat(std::string("h:mmaa"));
}

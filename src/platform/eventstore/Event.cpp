#include "Event.h"

#include <cstdio>

namespace platform {

std::string Event::eventIdentifier() const
{
    if (!details_->uid.empty())
        return details_->uid;
    const std::uint64_t digest = EventDetails::digestOf(std::to_string(details_->contentDigest),
        EventDetails::digestOf(calendar_ ? calendar_->calendarIdentifier() : std::string()));
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
    return text;
}

} // namespace platform

#include "CatalogSnapshot.h"

#include <platform/eventstore/EventStore.h>
#include <platform/eventstore/ics/IcsTimeZones.h>
#include <platform/eventstore/ics/LibicalLock.h>
#include <platform/time/TimeZone.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace platform {

namespace {

    // Calendar times lie between the years 1 and 9999.
    constexpr double earliestInstant = -62135596800.0;
    constexpr double latestInstant = 253402300800.0;

    std::int64_t unixSeconds(Date date, double (*round)(double))
    {
        const double seconds = date.timeIntervalSinceReferenceDate() + Date::referenceDateSince1970;
        return static_cast<std::int64_t>(round(std::clamp(seconds, earliestInstant, latestInstant)));
    }

} // namespace

CatalogSnapshot::CatalogSnapshot(std::vector<std::shared_ptr<const CalendarSnapshot>> parts)
    : parts_(std::move(parts))
{
    std::set<std::pair<std::uint64_t, std::uint64_t>> seen;
    for (const std::shared_ptr<const CalendarSnapshot>& part : parts_) {
        std::vector<bool> shown;
        for (std::size_t i = 0; i < part->calendars().size(); ++i) {
            shown.push_back(seen.insert(part->identities()[i]).second);
            if (shown.back())
                calendars_.push_back(part->calendars()[i]);
        }
        shown_.push_back(std::move(shown));
    }
}

void CatalogSnapshot::collectEvents(const EventPredicate& predicate, std::vector<std::shared_ptr<Event>>& events) const
{
    const IcsWindow window { unixSeconds(predicate.startDate, std::floor), unixSeconds(predicate.endDate, std::ceil) };
    // Before the lock: the zones are built once, under the lock, by whichever thread comes first.
    LibicalLock::prepare();
    auto libical = LibicalLock::hold();
    // An unknown zone of the user's reads floating times as UTC.
    const icaltimezone* userZone = IcsTimeZones::builtinZoneNamed(TimeZone::currentTimeZoneName());
    std::size_t order = 0;
    for (std::size_t p = 0; p < parts_.size(); ++p) {
        std::vector<bool> wanted = shown_[p];
        if (const auto& names = predicate.calendarIdentifiers) {
            for (std::size_t i = 0; i < wanted.size(); ++i)
                wanted[i] = wanted[i]
                    && std::find(names->begin(), names->end(), parts_[p]->calendars()[i]->calendarIdentifier())
                        != names->end();
        }
        parts_[p]->collect(window, wanted, userZone, order, events);
    }
}

} // namespace platform

/*
 * Merges the parts' calendars into one list without duplicates, and remembers which were kept so
 * that collecting events leaves out the same ones.
 */
#include "CatalogSnapshot.h"

#include <set>

namespace platform {

CatalogSnapshot::CatalogSnapshot(std::vector<std::shared_ptr<const CalendarSnapshot>> parts)
    : parts_(std::move(parts))
{
    std::set<std::pair<std::uint64_t, std::uint64_t>> seen;
    for (const std::shared_ptr<const CalendarSnapshot>& part : parts_) {
        std::vector<bool> shown;
        for (std::size_t i = 0; i < part->calendars().size(); ++i) {
            // False for an identity already met, in this part too: parts {A, B} and {B, C} give
            // {true, true} and {false, true}.
            shown.push_back(seen.insert(part->identities()[i]).second);
            if (shown.back())
                calendars_.push_back(part->calendars()[i]);
        }
        shown_.push_back(std::move(shown));
    }
}

void CatalogSnapshot::collectEvents(const EventPredicate& predicate, std::vector<std::shared_ptr<Event>>& events) const
{
    CalendarSnapshot::collectEvents(parts_, shown_, predicate, events);
}

} // namespace platform

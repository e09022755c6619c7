#pragma once

#include <platform/eventstore/CalendarSourceSnapshot.h>
#include <platform/eventstore/index/CalendarSnapshot.h>

#include <memory>
#include <vector>

namespace platform {

// The files' calendars as the store shows them: the latest complete reading of each calendar source, in
// the order of "calendarPaths". A calendar that an earlier source reaches already is left out.
class CatalogSnapshot final : public CalendarSourceSnapshot {
public:
    explicit CatalogSnapshot(std::vector<std::shared_ptr<const CalendarSnapshot>> parts);

    const std::vector<std::shared_ptr<const EventCalendar>>& calendars() const override { return calendars_; }
    void collectEvents(const EventPredicate& predicate, std::vector<std::shared_ptr<Event>>& events) const override;

private:
    std::vector<std::shared_ptr<const CalendarSnapshot>> parts_;
    // Parallel to parts_: which of each part's calendars are shown.
    std::vector<std::vector<bool>> shown_;
    std::vector<std::shared_ptr<const EventCalendar>> calendars_;
};

} // namespace platform

#include "EventMarks.h"

#include <settings/PreferenceKeys.h>

#include <platform/core/Locale.h>
#include <platform/defaults/UserDefaults.h>

#include <algorithm>

using namespace platform;

namespace {

// The month shown, the two beside it, and a few more for browsing back and forth.
constexpr std::size_t keptGrids = 6;

} // namespace

std::optional<std::size_t> EventMarks::Grid::cellOfDate(Date date) const
{
    if (dayStarts.size() < 2 || date < dayStarts.front() || date >= dayStarts.back())
        return std::nullopt;
    auto after = std::upper_bound(dayStarts.begin(), dayStarts.end(), date);
    return static_cast<std::size_t>(after - dayStarts.begin()) - 1;
}

EventMarks::EventMarks(std::shared_ptr<Calendar> calendar, std::size_t cellCount)
    : calendar_(std::move(calendar))
    , cellCount_(cellCount)
{
}

const EventMarks::Grid& EventMarks::gridOfMonth(const DateComponents& first, int firstDay, Marks marks)
{
    DateComponents month;
    month.era = first.era;
    month.year = first.year;
    month.month = first.month;
    const unsigned long settings = Locale::settingsGeneration();
    auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.month == month && entry.firstDay == firstDay && entry.settings == settings;
    });
    if (found == entries_.end()) {
        entries_.push_front({ month, firstDay, settings, makeGrid(month, firstDay) });
        if (entries_.size() > keptGrids)
            entries_.pop_back();
    } else if (found != entries_.begin()) {
        entries_.splice(entries_.begin(), entries_, found);
    }
    // Switching a calendar off or on changes what the store returns, though none of its events changed.
    auto hidden = UserDefaults::standardUserDefaults()->stringArrayForKey(settings::hiddenCalendars);
    if (hidden != hiddenCalendars_) {
        eventsMayHaveChanged();
        hiddenCalendars_ = std::move(hidden);
    }
    Grid& grid = entries_.front().grid;
    // Nothing is fetched, or kept, before the user has allowed it.
    if (marks == Marks::Wanted && grid.marked.empty()
        && EventStore::authorizationStatusForEntityType(EntityType::Event) == AuthorizationStatus::Authorized)
        fetchMarks(grid);
    return grid;
}

void EventMarks::eventsMayHaveChanged()
{
    for (Entry& entry : entries_)
        entry.grid.marked.clear();
}

EventMarks::Grid EventMarks::makeGrid(const DateComponents& month, int firstDay) const
{
    Grid grid;
    for (std::size_t k = 0; k <= cellCount_; ++k) {
        DateComponents day = month;
        day.day = firstDay + static_cast<int>(k);
        std::optional<Date> start = calendar_->dateFromComponents(day);
        if (!start || (!grid.dayStarts.empty() && *start <= grid.dayStarts.back()))
            return {};
        grid.dayStarts.push_back(*start);
    }
    return grid;
}

// Every day that an event overlaps is marked: an event that ends at midnight leaves the next day out, one
// of no length marks the day it starts.
void EventMarks::fetchMarks(Grid& grid) const
{
    grid.marked.assign(grid.cellCount(), false);
    if (grid.cellCount() == 0)
        return;
    auto predicate
        = eventStore_.predicateForEventsWithStartDate(grid.dayStarts.front(), grid.dayStarts.back(), std::nullopt);
    const auto begin = grid.dayStarts.begin();
    for (const auto& event : eventStore_.eventsMatchingPredicate(predicate)) {
        const Date start = std::max(event->startDate(), grid.dayStarts.front());
        const Date end = event->endDate() > event->startDate() ? event->endDate() : start;
        const auto first = std::upper_bound(begin, grid.dayStarts.end(), start) - begin - 1;
        auto last = std::lower_bound(begin, grid.dayStarts.end(), end) - begin - 1;
        last = std::min<std::ptrdiff_t>(std::max(last, first), static_cast<std::ptrdiff_t>(grid.cellCount()) - 1);
        for (auto k = std::max<std::ptrdiff_t>(first, 0); k <= last; ++k)
            grid.marked[static_cast<std::size_t>(k)] = true;
    }
}

#pragma once

#include <platform/core/Date.h>
#include <platform/eventstore/EventStore.h>
#include <platform/time/Calendar.h>

#include <cstddef>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The days of a month grid and which of them have events. A grid's events are fetched once and kept
// while the store has nothing new; a change of locale or zone, which moves the days, makes a new grid.
class EventMarks {
public:
    enum class Marks { Wanted, NotWanted };

    struct Grid {
        // The start of each cell's day, and of the day after the last cell.
        std::vector<platform::Date> dayStarts;
        // One per cell; empty while no marks were wanted or could be read.
        std::vector<bool> marked;

        std::size_t cellCount() const { return dayStarts.empty() ? 0 : dayStarts.size() - 1; }
        // The cell whose day holds the date, if the grid shows it.
        std::optional<std::size_t> cellOfDate(platform::Date date) const;
    };

    EventMarks(std::shared_ptr<platform::Calendar> calendar, std::size_t cellCount);

    // The grid of the month of `first` (its era, year and month) whose first cell is day firstDay of the
    // month (0 or less: a day of the month before).
    const Grid& gridOfMonth(const platform::DateComponents& first, int firstDay, Marks marks);
    // The store's events may have changed: marks are fetched again when next asked for.
    void eventsMayHaveChanged();

private:
    struct Entry {
        platform::DateComponents month;
        int firstDay;
        unsigned long settings;
        Grid grid;
    };

    Grid makeGrid(const platform::DateComponents& month, int firstDay) const;
    void fetchMarks(Grid& grid) const;

    std::shared_ptr<platform::Calendar> calendar_;
    std::size_t cellCount_;
    platform::EventStore eventStore_;
    // The grids asked for last, the newest first.
    std::list<Entry> entries_;
    // The calendars switched off when the marks were fetched.
    std::optional<std::vector<std::string>> hiddenCalendars_;
};

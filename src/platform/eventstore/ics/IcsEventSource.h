#pragma once

#include "IcsEventDetails.h"
#include "IcsMoment.h"
#include "IcsParseProblems.h"
#include "IcsRecurringEvent.h"
#include "IcsTimeZones.h"
#include "IcsWindow.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One calendar file as it is kept between fetches: its events reduced to what a fetch needs, the time
// zones they refer to, and the calendar's own name and colour. Built once per change of the file; the
// parsed iCalendar tree is not kept.
class IcsEventSource {
public:
    struct Occurrence {
        const IcsEventDetails& details;
        bool allDay;
        std::int64_t start;
        std::int64_t end;
    };
    using Sink = std::function<void(const Occurrence&)>;

    // nullptr when the text holds no iCalendar data at all.
    static std::shared_ptr<const IcsEventSource> parse(std::string_view text, IcsParseProblems& problems);

    IcsEventSource();
    ~IcsEventSource();
    IcsEventSource(const IcsEventSource&) = delete;
    IcsEventSource& operator=(const IcsEventSource&) = delete;

    // X-WR-CALNAME.
    const std::optional<std::string>& calendarName() const { return calendarName_; }
    // COLOR, else X-APPLE-CALENDAR-COLOR, as written.
    const std::optional<std::string>& calendarColor() const { return calendarColor_; }
    // Bounds on the instants of every occurrence; a fetch outside them has nothing to look at here.
    std::int64_t earliestInstant() const { return earliest_; }
    std::int64_t latestInstant() const { return latest_; }

    // The occurrences that overlap the window and are not cancelled: in the order of the file's events,
    // and of their starts within one event.
    void collect(const IcsWindow& window, const icaltimezone* userZone, const Sink& sink) const;

private:
    friend class IcsEventParser;

    struct SingleEvent {
        IcsMoment start;
        IcsMoment end;
        std::uint32_t details;
    };
    struct Entry {
        bool recurring;
        std::uint32_t index;
    };

    void seal();

    // Declared first: the events refer to these zones, so they go last.
    IcsTimeZones zones_;
    std::optional<std::string> calendarName_;
    std::optional<std::string> calendarColor_;
    std::vector<IcsEventDetails> details_;
    std::vector<SingleEvent> singles_;
    std::vector<std::unique_ptr<IcsRecurringEvent>> recurring_;
    std::vector<Entry> entries_;
    std::int64_t earliest_ = 0;
    std::int64_t latest_ = 0;
};

} // namespace platform

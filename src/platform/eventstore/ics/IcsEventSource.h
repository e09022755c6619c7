#pragma once

#include "IcsEventDetails.h"
#include "IcsMoment.h"
#include "IcsParseProblems.h"
#include "IcsRecurringEvent.h"
#include "IcsTimeZones.h"
#include "IcsWindow.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One calendar file as read: its events reduced to what the store keeps of them, the time zones they refer
// to, and the calendar's own name and colour. The parsed iCalendar tree is not kept. Never changes once
// parsed; the store copies what it keeps into its own snapshot.
class IcsEventSource {
public:
    struct SingleEvent {
        IcsMoment start;
        IcsMoment end;
        std::uint32_t details;
    };

    // nullptr when the text holds no iCalendar data at all.
    static std::shared_ptr<const IcsEventSource> parse(std::string_view text, IcsParseProblems& problems);
    // The same of components another reader has parsed already (Evolution Data Server's): VTIMEZONEs, which
    // the source takes over, and VEVENTs, which it only reads. Called with libical's lock held.
    static std::shared_ptr<const IcsEventSource> read(const std::vector<icalcomponent*>& zones,
        const std::vector<icalcomponent*>& events, IcsParseProblems& problems);

    IcsEventSource();
    ~IcsEventSource();
    IcsEventSource(const IcsEventSource&) = delete;
    IcsEventSource& operator=(const IcsEventSource&) = delete;

    // X-WR-CALNAME.
    const std::optional<std::string>& calendarName() const { return calendarName_; }
    // COLOR, else X-APPLE-CALENDAR-COLOR, as written.
    const std::optional<std::string>& calendarColor() const { return calendarColor_; }
    // Bounds on the instants of every occurrence.
    std::int64_t earliestInstant() const { return earliest_; }
    std::int64_t latestInstant() const { return latest_; }

    // What each VEVENT says about itself, in the order of the file; events and occurrences name them by
    // their place here.
    const std::vector<IcsEventDetails>& details() const { return details_; }
    const std::vector<SingleEvent>& singles() const { return singles_; }
    const std::vector<std::shared_ptr<const IcsRecurringEvent>>& recurring() const { return recurring_; }

private:
    friend class IcsEventParser;

    void seal();

    // Declared first: the events refer to these zones, so they go last.
    std::shared_ptr<IcsTimeZones> zones_;
    std::optional<std::string> calendarName_;
    std::optional<std::string> calendarColor_;
    std::vector<IcsEventDetails> details_;
    std::vector<SingleEvent> singles_;
    std::vector<std::shared_ptr<const IcsRecurringEvent>> recurring_;
    std::int64_t earliest_ = 0;
    std::int64_t latest_ = 0;
};

} // namespace platform

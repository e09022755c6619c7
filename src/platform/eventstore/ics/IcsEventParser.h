#pragma once

#include "IcsDetailsReader.h"
#include "IcsEventSource.h"
#include "IcsParseProblems.h"

#include <libical/ical.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

// Reads the text of one calendar file into an IcsEventSource: each event and time zone parsed by libical
// on its own, times resolved against the file's zones, recurring events joined with their overrides.
class IcsEventParser {
public:
    static std::shared_ptr<const IcsEventSource> parse(std::string_view text, IcsParseProblems& problems);
    // Components parsed elsewhere: the zones are taken over, the events only read.
    static std::shared_ptr<const IcsEventSource> read(const std::vector<icalcomponent*>& zones,
        const std::vector<icalcomponent*>& events, IcsParseProblems& problems);

private:
    // One VEVENT as read, before recurring events and their overrides are joined.
    struct Draft {
        std::string uid;
        // Which of two copies under one UID is the newer: SEQUENCE, then LAST-MODIFIED or else DTSTAMP.
        int sequence = 0;
        std::int64_t changed = 0;
        icaltimetype start;
        IcsMoment moment;
        std::int64_t duration = 0;
        std::uint32_t details = 0;
        std::optional<icaltimetype> recurrenceId;
        bool thisAndFuture = false;
        std::vector<icalrecurrencetype> rules;
        std::vector<std::pair<icaltimetype, std::optional<std::int64_t>>> dates;
        std::vector<icaltimetype> exclusions;
    };

    IcsEventParser(IcsEventSource& source, IcsParseProblems& problems);

    void readCalendarProperties(const std::string& text);
    void readTimeZone(const std::string& text);
    void readTimeZone(icalcomponent* zone);
    void readEvent(const std::string& text, bool emptyLocation);
    void readEvent(icalcomponent* event, bool emptyLocation);
    std::optional<Draft> draftOf(icalcomponent* event, bool emptyLocation);
    std::int64_t durationOf(icalcomponent* event, const Draft& draft);
    icaltimetype timeOf(icalproperty* property, icaltimetype time);
    void countErrors(icalcomponent* component);
    // For each draft, whether a newer copy of the same component (same UID and RECURRENCE-ID) replaces it.
    std::vector<bool> supersededDrafts();
    void build();
    std::unique_ptr<IcsRecurringEvent> recurringEventOf(const Draft& draft);
    void applyOverride(IcsRecurringEvent& event, const Draft& master, const Draft& override);
    std::int64_t keyOf(const IcsRecurringEvent& event, const Draft& master, const icaltimetype& time) const;

    IcsEventSource& source_;
    IcsParseProblems& problems_;
    std::vector<Draft> drafts_;
    IcsDetailsReader detailsReader_;
    long countBudget_;
};

} // namespace platform

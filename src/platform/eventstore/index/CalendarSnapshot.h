#pragma once

#include "OccurrenceIndex.h"
#include <platform/core/FileStamp.h>
#include <platform/eventstore/CalendarSourceSnapshot.h>
#include <platform/eventstore/Event.h>
#include <platform/eventstore/EventCalendar.h>
#include <platform/eventstore/EventRecord.h>
#include <platform/eventstore/files/CalendarFolderScanner.h>
#include <platform/eventstore/ics/IcsCalendarContents.h>
#include <platform/eventstore/ics/IcsMoment.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class IcsEventSource;
class IcsRecurringEvent;

// Calendars with their events, as one reading found them: of one calendar path's scan, or of a source of
// another kind. Each event is kept once, compactly (its texts in one buffer for all), and its occurrences
// are found by time: single events in an index built with the snapshot, recurring ones expanded a span of
// about a month at a time (the months around today while the snapshot is built, others when a fetch first
// asks for them) and kept for the next fetch. Never changes once built, but for those spans.
class CalendarSnapshot final : public CalendarSourceSnapshot, public std::enable_shared_from_this<CalendarSnapshot> {
public:
    // Of one calendar path's scan. Files whose stamp is that of the previous reading, and that were not
    // seen to change, are taken from it; the others are read and parsed, in parallel. With nothing changed
    // at all, the previous reading itself.
    static std::shared_ptr<const CalendarSnapshot> build(const CalendarFolderScanner::Scan& scan,
        const std::shared_ptr<const CalendarSnapshot>& previous, const std::set<std::string>& changed);
    // Of calendars that other sources (Evolution Data Server, subscriptions) have read, in this order.
    static std::shared_ptr<const CalendarSnapshot> withCalendars(const std::vector<IcsCalendarContents>& calendars);

    CalendarSnapshot();
    ~CalendarSnapshot() override;

    const std::vector<std::shared_ptr<const EventCalendar>>& calendars() const override { return calendars_; }
    void collectEvents(const EventPredicate& predicate, std::vector<std::shared_ptr<Event>>& events) const override;
    // The same for several snapshots at once, with the calendars of each that `shown` marks.
    static void collectEvents(const std::vector<std::shared_ptr<const CalendarSnapshot>>& parts,
        const std::vector<std::vector<bool>>& shown, const EventPredicate& predicate,
        std::vector<std::shared_ptr<Event>>& events);

    // Of each calendar, to tell one that two sources reach.
    const std::vector<std::pair<std::uint64_t, std::uint64_t>>& identities() const { return identities_; }
    // The same calendars with the same files, none of them read anew.
    bool sameAs(const CalendarSnapshot& other) const;

private:
    class Builder;
    // The user's zone over one fetch's window, with what it knows of the zone's changes.
    class UserZone;
    // Recurring events by how their occurrences are found: kept a span at a time, or expanded for each
    // fetch because they last too long for a span to reach back to their start, or repeat too often for a
    // span to hold them.
    enum class Expansion : std::uint8_t { Spanned, Long, Dense };

    // One for each file of the calendars: its fields in an order that leaves no padding between them.
    struct File {
        FileStamp stamp;
        std::uint32_t calendar;
        // Its name in the names buffer; none for a calendar that is this one file.
        std::uint32_t nameBegin;
        std::uint32_t nameLength;
        std::uint32_t firstRecord;
        std::uint32_t records;
        std::uint32_t firstRecurring;
        std::uint32_t recurrings;
        bool unreadable;
    };
    struct Recurring {
        std::shared_ptr<const IcsRecurringEvent> event;
        Expansion expansion;
        // Of the file's first event: the event's occurrences name records from here.
        std::uint32_t firstRecord;
        std::uint32_t file;
    };
    // The occurrences of the recurring events whose start key lies in one span.
    struct Span {
        OccurrenceIndex instants;
        OccurrenceIndex wallTimes;
    };
    struct KeptSpan {
        std::shared_ptr<const Span> span;
        unsigned long lastUse;
    };

    static bool unchangedSince(const CalendarFolderScanner::Scan& scan, const CalendarSnapshot& previous);
    std::string pathOf(const File& file) const;
    // The index's entries of each file.
    std::vector<std::vector<OccurrenceIndex::Entry>> entriesByFile() const;
    std::shared_ptr<const Span> span(std::int64_t index) const;
    std::shared_ptr<const Span> expand(std::int64_t low, std::int64_t high, Expansion which) const;
    void appendOccurrences(std::int64_t start, std::int64_t end, const std::vector<bool>& wanted, UserZone& userZone,
        std::size_t order, std::vector<Event>& events) const;

    std::vector<std::shared_ptr<const EventCalendar>> calendars_;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> identities_;
    std::vector<File> files_;
    std::string names_;
    std::vector<EventRecord> records_;
    std::vector<std::uint32_t> calendarOfRecord_;
    std::string texts_;
    std::vector<EventExtras> extras_;
    std::vector<Recurring> recurring_;
    OccurrenceIndex instants_;
    OccurrenceIndex wallTimes_;
    // How long before its start key an occurrence of a recurring event kept a span at a time may still be under
    // way.
    std::int64_t spannedReach_ = 0;
    bool hasLong_ = false;
    bool hasDense_ = false;
    bool readAnew_ = false;

    mutable std::mutex spansMutex_;
    mutable std::map<std::int64_t, KeptSpan> spans_;
    mutable unsigned long uses_ = 0;
};

} // namespace platform

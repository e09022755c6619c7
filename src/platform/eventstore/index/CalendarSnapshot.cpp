#include "CalendarSnapshot.h"

#include "CalendarColor.h"
#include <platform/core/FaultLine.h>
#include <platform/eventstore/EventStore.h>
#include <platform/eventstore/files/CalendarFileLoader.h>
#include <platform/eventstore/ics/IcsEventSource.h>
#include <platform/eventstore/ics/IcsRecurringEvent.h>
#include <platform/eventstore/ics/IcsTime.h>
#include <platform/eventstore/ics/IcsTimeZones.h>
#include <platform/eventstore/ics/IcsWindow.h>
#include <platform/time/TimeZone.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace platform {

namespace {

    // Calendar times lie between the years 1 and 9999.
    constexpr double earliestInstant = -62135596800.0;
    constexpr double latestInstant = 253402300800.0;

    // Recurring events are expanded one span of keys at a time: a month and a little, so that a week or the
    // weeks of a month view need two or three.
    constexpr std::int64_t spanLength = 32 * IcsTime::secondsPerDay;
    // Spans kept besides the ones a fetch uses: the months around those shown.
    constexpr std::size_t spansKept = 24;
    // Expanded while the snapshot is built, off the main thread: the spans that the menu's week and the month
    // shown around it need today.
    constexpr std::int64_t horizonBefore = 7 * IcsTime::secondsPerDay;
    constexpr std::int64_t horizonAfter = 45 * IcsTime::secondsPerDay;
    // Occurrences that may last longer than this, or that repeat more often, are found by expanding their
    // events anew at every fetch.
    constexpr std::int64_t longestSpannedReach = 400 * IcsTime::secondsPerDay;
    constexpr std::int64_t shortestSpannedPeriod = 10 * 60;
    // What the recurring events of one file may spend on one span, in candidates looked at (a daily event needs
    // some 35), and what one file, one span and one fetch keep (the earliest).
    constexpr long fileCandidateBase = 20000;
    constexpr long fileCandidatesPerEvent = 200;
    constexpr std::size_t fileOccurrenceLimit = 20000;
    constexpr std::size_t spanOccurrenceLimit = 100000;
    constexpr std::size_t fetchOccurrenceLimit = 100000;
    constexpr std::size_t filesPerBatch = 1024;
    // A snapshot's place among those of one fetch orders its events for equal starts, above their records.
    constexpr int partShift = 40;

    // Lines already written about cut work, by file and version.
    std::mutex reportedMutex;
    std::unordered_set<std::string> reported;

    void reportOnce(const std::string& key, const std::string& line)
    {
        std::lock_guard lock(reportedMutex);
        if (reported.insert(key).second)
            reportFault(line);
    }

    // The calendar with the most of the occurrences.
    template <typename Item, typename CalendarOf>
    std::shared_ptr<const EventCalendar> busiestCalendarOf(const std::vector<Item>& items, CalendarOf calendarOf)
    {
        std::unordered_map<const EventCalendar*, std::size_t> counts;
        const std::shared_ptr<const EventCalendar>* busiest = nullptr;
        for (const Item& item : items) {
            const std::shared_ptr<const EventCalendar>& calendar = calendarOf(item);
            if (++counts[calendar.get()] > (busiest ? counts[busiest->get()] : 0))
                busiest = &calendar;
        }
        return busiest ? *busiest : nullptr;
    }

    // A subscription's address goes into a line without its credentials.
    std::string shownIdentifierOf(const EventCalendar& calendar)
    {
        return calendar.sourceKind() == CalendarSourceKind::Url
            ? EventStore::maskedCalendarAddress(calendar.calendarIdentifier())
            : calendar.calendarIdentifier();
    }

    // Calendars a line about a cap has named, by cap and object: a calendar read anew is a new object, and
    // one gone may leave its address to a later one.
    std::map<std::pair<std::string, const EventCalendar*>, std::weak_ptr<const EventCalendar>> named;

    // A cap reached because of one calendar: said once for each version of it, however often the part cut is
    // asked for.
    void reportOncePerVersion(
        const std::string& cap, const std::shared_ptr<const EventCalendar>& calendar, const std::string& what)
    {
        std::lock_guard lock(reportedMutex);
        std::weak_ptr<const EventCalendar>& seen = named[{ cap, calendar.get() }];
        if (seen.lock() == calendar)
            return;
        seen = calendar;
        reportFault("calendar " + shownIdentifierOf(*calendar) + ": " + what);
    }

    std::int64_t unixSeconds(Date date, double (*round)(double))
    {
        const double seconds = date.timeIntervalSinceReferenceDate() + Date::referenceDateSince1970;
        return static_cast<std::int64_t>(round(std::clamp(seconds, earliestInstant, latestInstant)));
    }

    Date dateOfInstant(std::int64_t instant)
    {
        return Date(static_cast<double>(instant) - Date::referenceDateSince1970);
    }

    std::int64_t spanOf(std::int64_t key) { return key / spanLength - (key % spanLength < 0 ? 1 : 0); }

    std::string fileNameOf(const std::string& path)
    {
        const std::size_t slash = path.find_last_of('/');
        return slash == std::string::npos ? path : path.substr(slash + 1);
    }

    std::string calendarFileTitle(const std::string& path)
    {
        std::string name = fileNameOf(path);
        if (name.size() > 4) {
            std::string extension = name.substr(name.size() - 4);
            std::transform(extension.begin(), extension.end(), extension.begin(),
                [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (extension == ".ics")
                name.resize(name.size() - 4);
        }
        return name;
    }

    std::shared_ptr<const EventCalendar> calendarOf(
        const CalendarFolderScanner::Calendar& scanned, const IcsEventSource* onlySource)
    {
        std::optional<std::string> title = scanned.displayName;
        std::optional<Color> color = scanned.color ? CalendarColor::parse(*scanned.color) : std::nullopt;
        if (!scanned.folder && onlySource) {
            if (onlySource->calendarName() && !onlySource->calendarName()->empty())
                title = onlySource->calendarName();
            if (onlySource->calendarColor())
                color = CalendarColor::parse(*onlySource->calendarColor());
        }
        if (!title)
            title = scanned.folder ? fileNameOf(scanned.identifier) : calendarFileTitle(scanned.identifier);
        return std::make_shared<const EventCalendar>(scanned.identifier, *title,
            color ? *color : CalendarColor::forPath(scanned.identifier),
            scanned.folder ? CalendarSourceKind::Folder : CalendarSourceKind::File);
    }

    bool sameCalendar(const EventCalendar& a, const EventCalendar& b)
    {
        return a.calendarIdentifier() == b.calendarIdentifier() && a.title() == b.title() && a.color() == b.color()
            && a.sourceKind() == b.sourceKind();
    }

    // Keeps the earliest occurrences when there are more than the limit.
    template <typename Item, typename Start> bool keepEarliest(std::vector<Item>& items, std::size_t limit, Start start)
    {
        if (items.size() <= limit)
            return false;
        std::nth_element(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(limit), items.end(),
            [&](const Item& a, const Item& b) { return start(a) < start(b); });
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(limit), items.end());
        return true;
    }

    std::int64_t startOf(const OccurrenceIndex::Entry& entry) { return entry.start; }

    // One fetch's occurrences in one block, kept as long as any of them is, with the snapshots they name.
    struct Fetched {
        std::vector<std::shared_ptr<const CalendarSnapshot>> parts;
        std::vector<Event> events;
    };

} // namespace

// The user's zone over one fetch's window, which mostly sees at most one change of its offset (the week of
// a change to or from summer time): every wall time of the window is read with the offsets on either side
// of the change, found once, at the first wall time asked for, instead of asking the zone each time.
class CalendarSnapshot::UserZone {
public:
    UserZone(const icaltimezone* zone, std::int64_t start, std::int64_t end)
        : zone_(zone)
        , first_(start - 2 * IcsMoment::zoneSlack)
        , last_(end + 2 * IcsMoment::zoneSlack)
    {
    }

    // As IcsTime reads a wall time: a repeated one as its first instant, a skipped one with the offset
    // before the gap. A wall time far from the window (the start of a long event) is asked of the zone.
    std::int64_t instantOf(std::int64_t wallSeconds)
    {
        if (!known_)
            learn();
        const std::int64_t early = wallSeconds - before_;
        const std::int64_t late = wallSeconds - after_;
        if (std::min(early, late) < first_ || std::max(early, late) > last_)
            return IcsTime::instantOfWallSeconds(wallSeconds, zone_);
        const bool earlyHolds = early < change_;
        const bool lateHolds = late >= change_;
        if (earlyHolds && lateHolds)
            return std::min(early, late);
        return lateHolds ? late : early;
    }

private:
    std::int64_t offsetAt(std::int64_t instant) const
    {
        return IcsTime::wallSecondsOfInstant(instant, zone_) - instant;
    }

    // Looked at a week apart: within a week no zone changes its offset and back.
    void learn()
    {
        known_ = true;
        before_ = after_ = offsetAt(first_);
        change_ = last_ + 1;
        std::int64_t low = first_;
        for (std::int64_t instant = first_; instant < last_;) {
            const std::int64_t next = std::min(instant + week, last_);
            const std::int64_t offset = offsetAt(next);
            if (offset != after_) {
                if (change_ <= last_) {
                    // Two changes: every wall time is asked of the zone.
                    first_ = last_ + 1;
                    return;
                }
                low = instant;
                std::int64_t high = next;
                while (high - low > 1) {
                    const std::int64_t middle = low + (high - low) / 2;
                    (offsetAt(middle) == after_ ? low : high) = middle;
                }
                change_ = high;
                after_ = offset;
            }
            instant = next;
        }
    }

    static constexpr std::int64_t week = 7 * IcsTime::secondsPerDay;

    const icaltimezone* zone_;
    std::int64_t first_;
    std::int64_t last_;
    bool known_ = false;
    std::int64_t before_ = 0;
    std::int64_t after_ = 0;
    std::int64_t change_ = 0;
};

class CalendarSnapshot::Builder {
public:
    Builder()
        : snapshot_(std::make_shared<CalendarSnapshot>())
    {
    }

    std::uint32_t addCalendar(
        std::shared_ptr<const EventCalendar> calendar, std::pair<std::uint64_t, std::uint64_t> identity)
    {
        snapshot_->calendars_.push_back(std::move(calendar));
        snapshot_->identities_.push_back(identity);
        return static_cast<std::uint32_t>(snapshot_->calendars_.size() - 1);
    }

    // A file as read now; no source for one that could not be read.
    void addRead(std::uint32_t calendar, std::string_view name, const FileStamp& stamp, const IcsEventSource* source)
    {
        CalendarSnapshot& s = *snapshot_;
        File& file = startFile(calendar, name, stamp);
        file.unreadable = !source;
        if (!source)
            return;
        for (const IcsEventDetails& details : source->details()) {
            s.records_.push_back(EventRecord::of(*details.shown, details.cancelled, s.texts_, s.extras_));
            s.calendarOfRecord_.push_back(calendar);
        }
        file.records = static_cast<std::uint32_t>(source->details().size());
        for (const IcsEventSource::SingleEvent& single : source->singles())
            addSingle(
                { single.start.seconds, single.end.seconds, file.firstRecord + single.details, single.start.kind });
        for (const std::shared_ptr<const IcsRecurringEvent>& event : source->recurring())
            s.recurring_.push_back(
                { event, expansionOf(*event), file.firstRecord, static_cast<std::uint32_t>(s.files_.size() - 1) });
        file.recurrings = static_cast<std::uint32_t>(source->recurring().size());
    }

    // A file unchanged since the previous reading, taken from it with its entries in the previous index.
    void addTaken(std::uint32_t calendar, const CalendarSnapshot& previous, const File& old,
        const std::vector<OccurrenceIndex::Entry>& entries)
    {
        CalendarSnapshot& s = *snapshot_;
        const std::string_view name(previous.names_.data() + old.nameBegin, old.nameLength);
        File& file = startFile(calendar, name, old.stamp);
        file.unreadable = old.unreadable;
        for (std::uint32_t i = 0; i < old.records; ++i) {
            s.records_.push_back(previous.records_[old.firstRecord + i].copiedInto(s.texts_, s.extras_));
            s.calendarOfRecord_.push_back(calendar);
        }
        file.records = old.records;
        for (OccurrenceIndex::Entry entry : entries) {
            entry.record = entry.record - old.firstRecord + file.firstRecord;
            addSingle(entry);
        }
        for (std::uint32_t i = 0; i < old.recurrings; ++i) {
            const Recurring& recurring = previous.recurring_[old.firstRecurring + i];
            s.recurring_.push_back({ recurring.event, recurring.expansion, file.firstRecord,
                static_cast<std::uint32_t>(s.files_.size() - 1) });
        }
        file.recurrings = old.recurrings;
    }

    std::shared_ptr<const CalendarSnapshot> finish(bool readAnew)
    {
        CalendarSnapshot& s = *snapshot_;
        s.readAnew_ = readAnew;
        // Kept for as long as the snapshot is shown: without room to grow.
        s.files_.shrink_to_fit();
        s.names_.shrink_to_fit();
        s.records_.shrink_to_fit();
        s.calendarOfRecord_.shrink_to_fit();
        s.texts_.shrink_to_fit();
        s.extras_.shrink_to_fit();
        s.recurring_.shrink_to_fit();
        for (EventRecord& record : s.records_)
            record.attach(s.texts_, s.extras_);
        s.instants_ = OccurrenceIndex(std::move(instants_));
        s.wallTimes_ = OccurrenceIndex(std::move(wallTimes_));
        for (const Recurring& recurring : s.recurring_) {
            if (recurring.expansion == Expansion::Spanned)
                s.spannedReach_ = std::max(s.spannedReach_, recurring.event->reach());
            s.hasLong_ = s.hasLong_ || recurring.expansion == Expansion::Long;
            s.hasDense_ = s.hasDense_ || recurring.expansion == Expansion::Dense;
        }
        // The weeks around today, which the menu asks for, are ready before the snapshot is shown.
        if (!s.recurring_.empty()) {
            const std::int64_t now
                = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                      .count();
            for (std::int64_t index = spanOf(now - horizonBefore); index <= spanOf(now + horizonAfter); ++index)
                s.spans_[index] = { s.expand(index * spanLength, (index + 1) * spanLength, Expansion::Spanned), 0 };
        }
        return snapshot_;
    }

private:
    static Expansion expansionOf(const IcsRecurringEvent& event)
    {
        if (event.reach() > longestSpannedReach)
            return Expansion::Long;
        return event.shortestPeriod() < shortestSpannedPeriod ? Expansion::Dense : Expansion::Spanned;
    }

    File& startFile(std::uint32_t calendar, std::string_view name, const FileStamp& stamp)
    {
        CalendarSnapshot& s = *snapshot_;
        File file {};
        file.calendar = calendar;
        file.nameBegin = static_cast<std::uint32_t>(s.names_.size());
        file.nameLength = static_cast<std::uint32_t>(name.size());
        s.names_.append(name);
        file.stamp = stamp;
        file.firstRecord = static_cast<std::uint32_t>(s.records_.size());
        file.firstRecurring = static_cast<std::uint32_t>(s.recurring_.size());
        s.files_.push_back(file);
        return s.files_.back();
    }

    void addSingle(const OccurrenceIndex::Entry& entry)
    {
        if (snapshot_->records_[entry.record].isCancelled())
            return;
        (entry.kind == IcsMoment::Kind::Instant ? instants_ : wallTimes_).push_back(entry);
    }

    std::shared_ptr<CalendarSnapshot> snapshot_;
    std::vector<OccurrenceIndex::Entry> instants_;
    std::vector<OccurrenceIndex::Entry> wallTimes_;
};

CalendarSnapshot::CalendarSnapshot() = default;
CalendarSnapshot::~CalendarSnapshot() = default;

std::shared_ptr<const CalendarSnapshot> CalendarSnapshot::build(const CalendarFolderScanner::Scan& scan,
    const std::shared_ptr<const CalendarSnapshot>& previous, const std::set<std::string>& changed)
{
    // What the previous reading had, by path.
    std::unordered_map<std::string, const File*> before;
    std::unordered_map<std::string, std::shared_ptr<const EventCalendar>> calendarsBefore;
    if (previous) {
        for (const File& file : previous->files_)
            before.emplace(previous->pathOf(file), &file);
        for (const std::shared_ptr<const EventCalendar>& calendar : previous->calendars_)
            calendarsBefore.emplace(calendar->calendarIdentifier(), calendar);
    }
    auto takenFrom = [&](const CalendarFolderScanner::File& file) -> const File* {
        auto found = before.find(file.path);
        if (found == before.end() || !(found->second->stamp == file.stamp) || changed.contains(file.path))
            return nullptr;
        return found->second;
    };
    std::vector<const CalendarFolderScanner::File*> toRead;
    for (const CalendarFolderScanner::Calendar& calendar : scan.calendars) {
        for (const CalendarFolderScanner::File& file : calendar.files) {
            if (!takenFrom(file))
                toRead.push_back(&file);
        }
    }
    // Read and parsed some hundreds at a time, each batch taken in before the next is parsed, so that the
    // parse's own memory stays that of a batch, whatever the calendars' size.
    std::vector<CalendarFileLoader::Loaded> batch;
    std::size_t batchStart = 0;
    auto loaded = [&](std::size_t index) -> const CalendarFileLoader::Loaded& {
        if (index >= batchStart + batch.size()) {
            batchStart = index;
            batch.clear();
            const std::size_t end = std::min(toRead.size(), index + filesPerBatch);
            batch = CalendarFileLoader::load({ toRead.begin() + static_cast<std::ptrdiff_t>(index),
                toRead.begin() + static_cast<std::ptrdiff_t>(end) });
        }
        return batch[index - batchStart];
    };
    const std::vector<std::vector<OccurrenceIndex::Entry>> entriesBefore
        = previous ? previous->entriesByFile() : std::vector<std::vector<OccurrenceIndex::Entry>> {};

    if (previous && toRead.empty() && unchangedSince(scan, *previous))
        return previous;

    Builder builder;
    std::size_t next = 0;
    for (const CalendarFolderScanner::Calendar& scanned : scan.calendars) {
        // A calendar that is one file names and colours itself; taken unchanged, it keeps what it said.
        std::shared_ptr<const EventCalendar> calendar;
        if (!scanned.folder && scanned.files.size() == 1) {
            if (takenFrom(scanned.files.front())) {
                if (auto old = calendarsBefore.find(scanned.identifier); old != calendarsBefore.end())
                    calendar = old->second;
            } else {
                calendar = calendarOf(scanned, loaded(next).source.get());
            }
        }
        if (!calendar)
            calendar = calendarOf(scanned, nullptr);
        const std::uint32_t index = builder.addCalendar(calendar, { scanned.device, scanned.inode });
        for (const CalendarFolderScanner::File& file : scanned.files) {
            const std::string_view name = scanned.folder
                ? std::string_view(file.path).substr(std::min(file.path.size(), scanned.identifier.size() + 1))
                : std::string_view();
            if (const File* taken = takenFrom(file)) {
                builder.addTaken(
                    index, *previous, *taken, entriesBefore[static_cast<std::size_t>(taken - previous->files_.data())]);
                continue;
            }
            const CalendarFileLoader::Loaded& read = loaded(next++);
            builder.addRead(index, name, read.stamp, read.source.get());
        }
    }
    return builder.finish(!toRead.empty());
}

std::shared_ptr<const CalendarSnapshot> CalendarSnapshot::withCalendars(
    const std::vector<IcsCalendarContents>& calendars)
{
    Builder builder;
    for (const IcsCalendarContents& contents : calendars) {
        const std::uint32_t index = builder.addCalendar(contents.calendar, { 0, 0 });
        for (const std::shared_ptr<const IcsEventSource>& source : contents.sources)
            builder.addRead(index, {}, FileStamp {}, source.get());
    }
    return builder.finish(true);
}

// No file to read: whether the calendars are the previous ones, named and coloured as before, with the same
// files.
bool CalendarSnapshot::unchangedSince(const CalendarFolderScanner::Scan& scan, const CalendarSnapshot& previous)
{
    std::size_t files = 0;
    for (std::size_t i = 0; i < scan.calendars.size(); ++i) {
        const CalendarFolderScanner::Calendar& scanned = scan.calendars[i];
        files += scanned.files.size();
        if (i >= previous.calendars_.size() || previous.identities_[i] != std::pair(scanned.device, scanned.inode))
            return false;
        // A calendar that is one file names itself, and its unchanged file says the same.
        if ((scanned.folder || scanned.files.size() != 1)
            && !sameCalendar(*calendarOf(scanned, nullptr), *previous.calendars_[i]))
            return false;
    }
    return scan.calendars.size() == previous.calendars_.size() && files == previous.files_.size();
}

std::string CalendarSnapshot::pathOf(const File& file) const
{
    const std::string& identifier = calendars_[file.calendar]->calendarIdentifier();
    if (file.nameLength == 0)
        return identifier;
    return (identifier == "/" ? std::string() : identifier) + "/" + names_.substr(file.nameBegin, file.nameLength);
}

std::vector<std::vector<OccurrenceIndex::Entry>> CalendarSnapshot::entriesByFile() const
{
    std::vector<std::vector<OccurrenceIndex::Entry>> byFile(files_.size());
    for (const OccurrenceIndex* index : { &instants_, &wallTimes_ }) {
        for (const OccurrenceIndex::Entry& entry : index->entries()) {
            auto file = std::upper_bound(files_.begin(), files_.end(), entry.record,
                [](std::uint32_t record, const File& candidate) { return record < candidate.firstRecord; });
            byFile[static_cast<std::size_t>(file - files_.begin()) - 1].push_back(entry);
        }
    }
    return byFile;
}

bool CalendarSnapshot::sameAs(const CalendarSnapshot& other) const
{
    if (readAnew_ || files_.size() != other.files_.size() || calendars_.size() != other.calendars_.size()
        || identities_ != other.identities_)
        return false;
    for (std::size_t i = 0; i < calendars_.size(); ++i) {
        if (!sameCalendar(*calendars_[i], *other.calendars_[i]))
            return false;
    }
    for (std::size_t i = 0; i < files_.size(); ++i) {
        if (files_[i].calendar != other.files_[i].calendar || !(files_[i].stamp == other.files_[i].stamp)
            || pathOf(files_[i]) != other.pathOf(other.files_[i]))
            return false;
    }
    return true;
}

// The occurrences of one kind of recurring events: for those kept by span, those whose start key lies in
// [low, high); for the others, those that can overlap the window [low, high). Each file's events share one
// budget.
std::shared_ptr<const CalendarSnapshot::Span> CalendarSnapshot::expand(
    std::int64_t low, std::int64_t high, Expansion which) const
{
    std::vector<OccurrenceIndex::Entry> entries;
    std::vector<OccurrenceIndex::Entry> ofFile;
    std::vector<IcsRecurringEvent::Occurrence> found;
    for (std::size_t first = 0; first < recurring_.size();) {
        const std::uint32_t file = recurring_[first].file;
        std::size_t last = first;
        while (last < recurring_.size() && recurring_[last].file == file)
            ++last;
        // A file's repeating events share a budget that grows with their number, not with what they ask.
        long budget = fileCandidateBase + fileCandidatesPerEvent * static_cast<long>(last - first);
        ofFile.clear();
        for (std::size_t i = first; i < last; ++i) {
            const Recurring& recurring = recurring_[i];
            if (recurring.expansion != which)
                continue;
            found.clear();
            if (which == Expansion::Spanned) {
                recurring.event->occurrencesStartingIn(low, high, budget, found);
            } else {
                // [low, high) is the fetch's window: the event's own length, and its times' distance from
                // instants, tell which starts can reach into it.
                const std::int64_t slack
                    = recurring.event->kind() == IcsMoment::Kind::Instant ? 0 : IcsMoment::zoneSlack;
                recurring.event->occurrencesStartingIn(
                    low - recurring.event->reach() - slack, high + slack, budget, found);
            }
            for (const IcsRecurringEvent::Occurrence& occurrence : found) {
                const std::uint32_t record = recurring.firstRecord + occurrence.details;
                if (record < records_.size() && !records_[record].isCancelled())
                    ofFile.push_back({ occurrence.start, occurrence.end, record, recurring.event->kind() });
            }
        }
        const bool cut = keepEarliest(ofFile, fileOccurrenceLimit, startOf) || budget <= 0;
        if (cut) {
            const File& cutFile = files_[file];
            const std::string path = pathOf(cutFile);
            reportOnce(path + '\n' + std::to_string(cutFile.stamp.modified) + '\n' + std::to_string(cutFile.stamp.size),
                "calendar " + path + ": its repeating events make too many occurrences; the later ones are left out");
        }
        entries.insert(entries.end(), ofFile.begin(), ofFile.end());
        first = last;
    }
    const std::shared_ptr<const EventCalendar> busiest = entries.size() > spanOccurrenceLimit
        ? busiestCalendarOf(entries,
            [this](const OccurrenceIndex::Entry& entry) -> const std::shared_ptr<const EventCalendar>& {
                return calendars_[calendarOfRecord_[entry.record]];
            })
        : nullptr;
    if (keepEarliest(entries, spanOccurrenceLimit, startOf) && busiest)
        reportOncePerVersion("month", busiest,
            "more than " + std::to_string(spanOccurrenceLimit)
                + " occurrences in one month; the later ones are left out");
    std::vector<OccurrenceIndex::Entry> instants;
    std::vector<OccurrenceIndex::Entry> wallTimes;
    for (const OccurrenceIndex::Entry& entry : entries)
        (entry.kind == IcsMoment::Kind::Instant ? instants : wallTimes).push_back(entry);
    auto span = std::make_shared<Span>();
    span->instants = OccurrenceIndex(std::move(instants));
    span->wallTimes = OccurrenceIndex(std::move(wallTimes));
    return span;
}

std::shared_ptr<const CalendarSnapshot::Span> CalendarSnapshot::span(std::int64_t index) const
{
    std::lock_guard lock(spansMutex_);
    ++uses_;
    if (auto found = spans_.find(index); found != spans_.end()) {
        found->second.lastUse = uses_;
        return found->second.span;
    }
    std::shared_ptr<const Span> expanded = expand(index * spanLength, (index + 1) * spanLength, Expansion::Spanned);
    spans_[index] = { expanded, uses_ };
    if (spans_.size() > spansKept) {
        auto oldest = std::min_element(spans_.begin(), spans_.end(),
            [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        spans_.erase(oldest);
    }
    return expanded;
}

void CalendarSnapshot::appendOccurrences(std::int64_t start, std::int64_t end, const std::vector<bool>& wanted,
    UserZone& userZone, std::size_t order, std::vector<Event>& events) const
{
    const IcsWindow window { start, end };
    auto visit = [&](const OccurrenceIndex::Entry& entry) {
        const std::uint32_t calendar = calendarOfRecord_[entry.record];
        if (!wanted[calendar])
            return;
        std::int64_t from = entry.start;
        std::int64_t to = entry.end;
        if (entry.kind != IcsMoment::Kind::Instant) {
            from = userZone.instantOf(entry.start);
            to = userZone.instantOf(entry.end);
        }
        if (window.overlaps(from, to))
            events.emplace_back(records_[entry.record], calendars_[calendar], entry.kind == IcsMoment::Kind::Date,
                dateOfInstant(from), dateOfInstant(to), order | entry.record);
    };
    // Wall times lie up to a zone's offset away from their instants.
    auto visitNear = [&](const OccurrenceIndex& instants, const OccurrenceIndex& wallTimes) {
        instants.forEachNear(start, end, visit);
        wallTimes.forEachNear(start - IcsMoment::zoneSlack, end + IcsMoment::zoneSlack, visit);
    };
    visitNear(instants_, wallTimes_);
    if (recurring_.empty())
        return;
    const std::int64_t highKey = end + IcsMoment::zoneSlack;
    const std::int64_t lowKey = start - spannedReach_ - IcsMoment::zoneSlack;
    for (std::int64_t index = spanOf(lowKey); index <= spanOf(highKey - 1); ++index) {
        const std::shared_ptr<const Span> expanded = span(index);
        visitNear(expanded->instants, expanded->wallTimes);
    }
    for (const Expansion which : { Expansion::Long, Expansion::Dense }) {
        if (which == Expansion::Long ? !hasLong_ : !hasDense_)
            continue;
        const std::shared_ptr<const Span> expanded = expand(start, end, which);
        visitNear(expanded->instants, expanded->wallTimes);
    }
}

void CalendarSnapshot::collectEvents(const EventPredicate& predicate, std::vector<std::shared_ptr<Event>>& events) const
{
    collectEvents({ shared_from_this() }, { std::vector<bool>(calendars_.size(), true) }, predicate, events);
}

void CalendarSnapshot::collectEvents(const std::vector<std::shared_ptr<const CalendarSnapshot>>& parts,
    const std::vector<std::vector<bool>>& shown, const EventPredicate& predicate,
    std::vector<std::shared_ptr<Event>>& events)
{
    const std::int64_t start = unixSeconds(predicate.startDate, std::floor);
    const std::int64_t end = unixSeconds(predicate.endDate, std::ceil);
    // An unknown zone of the user's reads floating times as UTC.
    UserZone userZone(IcsTimeZones::builtinZoneNamed(TimeZone::currentTimeZoneName()), start, end);
    std::unordered_set<std::string_view> names;
    if (predicate.calendarIdentifiers)
        names.insert(predicate.calendarIdentifiers->begin(), predicate.calendarIdentifiers->end());
    auto fetched = std::make_shared<Fetched>();
    fetched->parts = parts;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        std::vector<bool> wanted = shown[p];
        for (std::size_t i = 0; predicate.calendarIdentifiers && i < wanted.size(); ++i)
            wanted[i] = wanted[i] && names.contains(parts[p]->calendars_[i]->calendarIdentifier());
        parts[p]->appendOccurrences(start, end, wanted, userZone, p << partShift, fetched->events);
    }
    const std::shared_ptr<const EventCalendar> busiest = fetched->events.size() > fetchOccurrenceLimit
        ? busiestCalendarOf(fetched->events,
            [](const Event& event) -> const std::shared_ptr<const EventCalendar>& { return event.calendar(); })
        : nullptr;
    const bool cut = keepEarliest(fetched->events, fetchOccurrenceLimit,
        [](const Event& event) { return event.startDate().timeIntervalSinceReferenceDate(); });
    if (cut && busiest)
        reportOncePerVersion("window", busiest,
            "more than " + std::to_string(fetchOccurrenceLimit)
                + " occurrences in the window asked for; the later ones are left out");
    events.reserve(events.size() + fetched->events.size());
    for (Event& event : fetched->events)
        events.push_back(std::shared_ptr<Event>(fetched, &event));
}

} // namespace platform

/*
 * Turns the calendars found by a scan, or handed over by another source, into a fixed set of
 * calendars with their parsed files, and turns those files into events for a requested span of
 * time. Building gets the parsed files from the cache and keeps three parallel lists: calendar,
 * identity and files, matched by index. A fetch converts the predicate's dates to whole Unix
 * seconds, takes the libical lock once, and walks the parts, their wanted calendars and their
 * files in order. One running counter numbers the events across all the parts.
 */
#include "CalendarSnapshot.h"

#include "CalendarColor.h"
#include "EventCache.h"
#include <platform/eventstore/EventStore.h>
#include <platform/eventstore/ics/IcsEventSource.h>
#include <platform/eventstore/ics/IcsTimeZones.h>
#include <platform/eventstore/ics/LibicalLock.h>
#include <platform/time/TimeZone.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace platform {

namespace {

    // Calendar times lie between the years 1 and 9999.
    constexpr double earliestInstant = -62135596800.0;
    // The first second of the year 10000: a window's end is exclusive, so the last second of 9999
    // is still inside.
    constexpr double latestInstant = 253402300800.0;

    // The caller picks the rounding so that the window only ever widens: floor for a start (10.5
    // becomes 10), ceil for an end (20.2 becomes 21).
    std::int64_t unixSeconds(Date date, double (*round)(double))
    {
        const double seconds = date.timeIntervalSinceReferenceDate() + Date::referenceDateSince1970;
        // Clamped before the cast, since converting a double beyond the integer's range is
        // undefined behaviour.
        return static_cast<std::int64_t>(round(std::clamp(seconds, earliestInstant, latestInstant)));
    }

    std::string fileNameOf(const std::string& path)
    {
        const std::size_t slash = path.find_last_of('/');
        return slash == std::string::npos ? path : path.substr(slash + 1);
    }

    std::string calendarFileTitle(const std::string& path)
    {
        std::string name = fileNameOf(path);
        // A file named just ".ics" keeps its name, as its title would otherwise be empty;
        // "Work.ICS" becomes "Work".
        if (name.size() > 4) {
            std::string extension = name.substr(name.size() - 4);
            std::transform(extension.begin(), extension.end(), extension.begin(),
                [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (extension == ".ics")
                name.resize(name.size() - 4);
        }
        return name;
    }

    // The inverse of unixSeconds for whole seconds: back from the Unix epoch to the reference
    // date.
    Date dateOfInstant(std::int64_t instant)
    {
        return Date(static_cast<double>(instant) - Date::referenceDateSince1970);
    }

    std::shared_ptr<const EventCalendar> calendarOf(
        const CalendarFolderScanner::Calendar& scanned, const IcsEventSource* onlySource)
    {
        std::optional<std::string> title = scanned.displayName;
        std::optional<Color> color = scanned.color ? CalendarColor::parse(*scanned.color) : std::nullopt;
        // Only a calendar that is a file takes its name and colour from its contents; a folder
        // keeps to its own two files even when it holds a single calendar file. An unreadable file
        // has no source here and is still listed, under its file name.
        if (!scanned.folder && onlySource) {
            if (onlySource->calendarName() && !onlySource->calendarName()->empty())
                title = onlySource->calendarName();
            if (onlySource->calendarColor())
                color = CalendarColor::parse(*onlySource->calendarColor());
        }
        if (!title)
            title = scanned.folder ? fileNameOf(scanned.identifier) : calendarFileTitle(scanned.identifier);
        // A colour that is absent or does not parse falls back to the one derived from the path.
        return std::make_shared<const EventCalendar>(scanned.identifier, *title,
            color ? *color : CalendarColor::forPath(scanned.identifier),
            scanned.folder ? CalendarSourceKind::Folder : CalendarSourceKind::File);
    }

} // namespace

std::shared_ptr<const CalendarSnapshot> CalendarSnapshot::build(
    const CalendarFolderScanner::Scan& scan, EventCache& cache)
{
    // The files of all calendars go to the cache in one call, so that changed files of different
    // calendars can be parsed in parallel.
    std::vector<CalendarFolderScanner::File> files;
    for (const CalendarFolderScanner::Calendar& calendar : scan.calendars)
        files.insert(files.end(), calendar.files.begin(), calendar.files.end());
    std::vector<std::shared_ptr<const IcsEventSource>> parsed = cache.sourcesFor(files);

    auto snapshot = std::make_shared<CalendarSnapshot>();
    std::size_t next = 0;
    for (const CalendarFolderScanner::Calendar& calendar : scan.calendars) {
        std::vector<std::shared_ptr<const IcsEventSource>> sources;
        for (std::size_t i = 0; i < calendar.files.size(); ++i) {
            if (parsed[next])
                sources.push_back(std::move(parsed[next]));
            // Counts unreadable files too, as the cache answers with one entry per file. With
            // calendars of two and one files, the third entry belongs to the second calendar even
            // if the first is null.
            ++next;
        }
        const IcsEventSource* onlySource = sources.size() == 1 ? sources.front().get() : nullptr;
        // Must come before the files are moved away below, as onlySource points into them.
        snapshot->calendars_.push_back(calendarOf(calendar, onlySource));
        snapshot->identities_.emplace_back(calendar.device, calendar.inode);
        snapshot->sources_.push_back(std::move(sources));
    }
    return snapshot;
}

std::shared_ptr<const CalendarSnapshot> CalendarSnapshot::withCalendars(
    const std::vector<IcsCalendarContents>& calendars)
{
    auto snapshot = std::make_shared<CalendarSnapshot>();
    for (const IcsCalendarContents& calendar : calendars) {
        snapshot->calendars_.push_back(calendar.calendar);
        // These calendars carry no device and inode; the placeholder keeps the lists parallel.
        snapshot->identities_.emplace_back(0, 0);
        snapshot->sources_.push_back(calendar.sources);
    }
    return snapshot;
}

void CalendarSnapshot::collectEvents(const EventPredicate& predicate, std::vector<std::shared_ptr<Event>>& events) const
{
    // Held by its owner: the part does not own it here.
    const std::shared_ptr<const CalendarSnapshot> self(std::shared_ptr<const CalendarSnapshot> {}, this);
    collectEvents({ self }, { std::vector<bool>(calendars_.size(), true) }, predicate, events);
}

void CalendarSnapshot::collectEvents(const std::vector<std::shared_ptr<const CalendarSnapshot>>& parts,
    const std::vector<std::vector<bool>>& shown, const EventPredicate& predicate,
    std::vector<std::shared_ptr<Event>>& events)
{
    const IcsWindow window { unixSeconds(predicate.startDate, std::floor), unixSeconds(predicate.endDate, std::ceil) };
    // Before the lock: the zones are built once, under the lock, by whichever thread comes first.
    LibicalLock::prepare();
    // Held until the function returns, so the zone lookup and the expansion of every part happen
    // under one hold.
    auto libical = LibicalLock::hold();
    // An unknown zone of the user's reads floating times as UTC.
    const icaltimezone* userZone = IcsTimeZones::builtinZoneNamed(TimeZone::currentTimeZoneName());
    std::size_t order = 0;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        // A copy that the predicate can only narrow: a calendar not marked as shown stays out even
        // if it is named. With no identifiers given all shown calendars are wanted; with an empty
        // list, none.
        std::vector<bool> wanted = shown[p];
        if (const auto& names = predicate.calendarIdentifiers) {
            for (std::size_t i = 0; i < wanted.size(); ++i)
                wanted[i] = wanted[i]
                    && std::find(names->begin(), names->end(), parts[p]->calendars_[i]->calendarIdentifier())
                        != names->end();
        }
        parts[p]->collect(window, wanted, userZone, order, events);
    }
}

bool CalendarSnapshot::sameAs(const CalendarSnapshot& other) const
{
    // Parsed files are compared by pointer. The cache hands out the same object while a file's
    // stamp is unchanged, so a file parsed anew counts as a difference even if its text is the
    // same. The size check also keeps the loop below within both lists.
    if (sources_ != other.sources_ || identities_ != other.identities_ || calendars_.size() != other.calendars_.size())
        return false;
    for (std::size_t i = 0; i < calendars_.size(); ++i) {
        // Compared by value, since each build creates new calendar objects.
        const EventCalendar& mine = *calendars_[i];
        const EventCalendar& theirs = *other.calendars_[i];
        if (mine.calendarIdentifier() != theirs.calendarIdentifier() || mine.title() != theirs.title()
            || !(mine.color() == theirs.color()))
            return false;
    }
    return true;
}

void CalendarSnapshot::collect(const IcsWindow& window, const std::vector<bool>& wanted, const icaltimezone* userZone,
    std::size_t& order, std::vector<std::shared_ptr<Event>>& events) const
{
    for (std::size_t i = 0; i < calendars_.size(); ++i) {
        if (!wanted[i])
            continue;
        const std::shared_ptr<const EventCalendar>& calendar = calendars_[i];
        for (const std::shared_ptr<const IcsEventSource>& source : sources_[i]) {
            // Skips a whole file without expanding its events. For a window from 100 to 200, a
            // file whose earliest instant is 200 is skipped, while one whose latest instant is 100
            // is still searched.
            if (source->earliestInstant() >= window.end || source->latestInstant() < window.start)
                continue;
            source->collect(window, userZone, [&](const IcsEventSource::Occurrence& occurrence) {
                // The counter is the caller's, so numbering carries on from one file, calendar and
                // part to the next.
                events.push_back(std::make_shared<Event>(occurrence.details.shown, occurrence.allDay,
                    dateOfInstant(occurrence.start), dateOfInstant(occurrence.end), calendar, order++));
            });
        }
    }
}

} // namespace platform

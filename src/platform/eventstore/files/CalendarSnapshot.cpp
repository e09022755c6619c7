#include "CalendarSnapshot.h"

#include "CalendarColor.h"
#include "EventCache.h"
#include <platform/eventstore/EventStore.h>
#include <platform/eventstore/ics/IcsEventSource.h>
#include <platform/eventstore/ics/LibicalLock.h>
#include <platform/time/TimeZone.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace platform {

namespace {

    // Calendar times lie between the years 1 and 9999.
    constexpr double earliestInstant = -62135596800.0;
    constexpr double latestInstant = 253402300800.0;

    std::int64_t unixSeconds(Date date, double (*round)(double))
    {
        const double seconds = date.timeIntervalSinceReferenceDate() + Date::referenceDateSince1970;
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
        if (name.size() > 4) {
            std::string extension = name.substr(name.size() - 4);
            std::transform(extension.begin(), extension.end(), extension.begin(),
                [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (extension == ".ics")
                name.resize(name.size() - 4);
        }
        return name;
    }

    Date dateOfInstant(std::int64_t instant)
    {
        return Date(static_cast<double>(instant) - Date::referenceDateSince1970);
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

} // namespace

std::shared_ptr<const CalendarSnapshot> CalendarSnapshot::build(
    const CalendarFolderScanner::Scan& scan, EventCache& cache)
{
    std::vector<CalendarFolderScanner::File> files;
    for (const CalendarFolderScanner::Calendar& calendar : scan.calendars)
        files.insert(files.end(), calendar.files.begin(), calendar.files.end());
    std::vector<std::shared_ptr<const IcsEventSource>> parsed = cache.sourcesFor(files);

    auto snapshot = std::make_shared<CalendarSnapshot>();
    std::size_t next = 0;
    for (const CalendarFolderScanner::Calendar& calendar : scan.calendars) {
        std::vector<std::shared_ptr<const IcsEventSource>> sources;
        for (const CalendarFolderScanner::File& file : calendar.files) {
            snapshot->filePaths_.insert(file.path);
            if (parsed[next])
                sources.push_back(std::move(parsed[next]));
            ++next;
        }
        const IcsEventSource* onlySource = sources.size() == 1 ? sources.front().get() : nullptr;
        snapshot->calendars_.push_back(calendarOf(calendar, onlySource));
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
        snapshot->sources_.push_back(calendar.sources);
    }
    return snapshot;
}

void CalendarSnapshot::collectEvents(const EventPredicate& predicate, std::vector<std::shared_ptr<Event>>& events) const
{
    const IcsWindow window { unixSeconds(predicate.startDate, std::floor), unixSeconds(predicate.endDate, std::ceil) };
    auto libical = LibicalLock::hold();
    // An unknown zone of the user's reads floating times as UTC.
    const icaltimezone* userZone = IcsTimeZones::builtinZoneNamed(TimeZone::currentTimeZoneName());
    std::vector<std::shared_ptr<Event>> found = this->events(window, predicate.calendarIdentifiers, userZone);
    events.insert(events.end(), found.begin(), found.end());
}

std::vector<std::shared_ptr<Event>> CalendarSnapshot::events(const IcsWindow& window,
    const std::optional<std::vector<std::string>>& calendarIdentifiers, const icaltimezone* userZone) const
{
    std::vector<std::shared_ptr<Event>> events;
    std::size_t order = 0;
    for (std::size_t i = 0; i < calendars_.size(); ++i) {
        const std::shared_ptr<const EventCalendar>& calendar = calendars_[i];
        if (calendarIdentifiers
            && std::find(calendarIdentifiers->begin(), calendarIdentifiers->end(), calendar->calendarIdentifier())
                == calendarIdentifiers->end())
            continue;
        for (const std::shared_ptr<const IcsEventSource>& source : sources_[i]) {
            if (source->earliestInstant() >= window.end || source->latestInstant() < window.start)
                continue;
            source->collect(window, userZone, [&](const IcsEventSource::Occurrence& occurrence) {
                events.push_back(std::make_shared<Event>(occurrence.details.shown, occurrence.allDay,
                    dateOfInstant(occurrence.start), dateOfInstant(occurrence.end), calendar, order++));
            });
        }
    }
    return events;
}

} // namespace platform

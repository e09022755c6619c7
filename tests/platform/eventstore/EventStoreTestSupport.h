#pragma once

// Helpers shared by the event store's tests: fixed instants in a named zone, calendar text, and a readable
// form of fetched events.
#include <platform/core/Date.h>
#include <platform/eventstore/Event.h>
#include <platform/eventstore/EventStore.h>
#include <support/CalendarsRead.h>

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace event_store_test {

inline std::string fixture(const std::string& relative)
{
    const char* source = std::getenv("VELMORA_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tests/platform/eventstore/fixtures/calendars/" + relative;
}

inline platform::Date at(
    int year, int month, int day, int hour = 0, int minute = 0, const char* zone = "America/New_York")
{
    const QDateTime time(QDate(year, month, day), QTime(hour, minute), QTimeZone(zone));
    return platform::Date(static_cast<double>(time.toSecsSinceEpoch()) - platform::Date::referenceDateSince1970);
}

inline double unixSeconds(platform::Date date)
{
    return date.timeIntervalSinceReferenceDate() + platform::Date::referenceDateSince1970;
}

inline std::string local(platform::Date date, const char* zone = "America/New_York")
{
    const auto time = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(unixSeconds(date)), QTimeZone(zone));
    return time.toString("yyyy-MM-dd HH:mm").toStdString();
}

// "2017-03-07 11:00 Standup (moved) @Room 9", sorted as the events list sorts: by start, then order.
inline std::vector<std::string> describe(
    std::vector<std::shared_ptr<platform::Event>> events, const char* zone = "America/New_York")
{
    std::stable_sort(events.begin(), events.end(),
        [](const auto& a, const auto& b) { return a->compareStartDateWithEvent(*b) < 0; });
    std::vector<std::string> lines;
    for (const auto& event : events) {
        std::string line = local(event->startDate(), zone) + " " + event->title();
        if (event->location())
            line += " @" + *event->location();
        if (event->isAllDay())
            line += " (all day)";
        lines.push_back(line);
    }
    return lines;
}

inline std::string calendar(const std::string& body)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Velmora tests//EN\r\n" + body + "END:VCALENDAR\r\n";
}

// A VEVENT with the given property lines ("DTSTART:...", one per line).
inline std::string event(const std::string& uid, const std::vector<std::string>& properties)
{
    std::string text = "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20170101T000000Z\r\n";
    for (const std::string& property : properties)
        text += property + "\r\n";
    return text + "END:VEVENT\r\n";
}

// What the store answers at once, with what it has read so far.
inline std::vector<std::shared_ptr<platform::Event>> fetchKnown(
    platform::Date start, platform::Date end, const std::optional<std::vector<std::string>>& calendars = std::nullopt)
{
    platform::EventStore store;
    return store.eventsMatchingPredicate(store.predicateForEventsWithStartDate(start, end, calendars));
}

// The store reads calendars in the background, starting at a fetch: what it answers once it has read
// the calendars as they are now.
inline std::vector<std::shared_ptr<platform::Event>> fetch(
    platform::Date start, platform::Date end, const std::optional<std::vector<std::string>>& calendars = std::nullopt)
{
    EXPECT_TRUE(testing_support::calendarsRead());
    return fetchKnown(start, end, calendars);
}

// The lines the event store wrote to standard error. Whether the process could have an inotify instance
// depends on the other programs of the user, not on the test: that line is left out.
inline std::vector<std::string> storeLines(const std::string& captured)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < captured.size()) {
        std::size_t end = captured.find('\n', start);
        if (end == std::string::npos)
            end = captured.size();
        std::string line = captured.substr(start, end - start);
        if (line.rfind("velmora: ", 0) == 0 && line.rfind("velmora: cannot watch the calendar folders", 0) != 0)
            lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

} // namespace event_store_test

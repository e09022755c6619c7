// What an event says about itself beyond its title and times: identity, notes, links, people, alarms and
// its own zone, read from a fixture with one event of each kind.
#include "EventStoreTestSupport.h"
#include <support/TestEnvironment.h>

#include <platform/eventstore/EventStore.h>
#include <platform/eventstore/qt/CalendarAccessRecord.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace event_store_test;
using platform::EventAlarm;
using platform::EventStore;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Reads events from iCalendar files through the store and checks the details each one carries:
// identity, notes, links, people, alarms and zone. Every test goes through titled(), which points
// the store at its files, fetches a few days of March 2017 and keeps the events with one title.
// The calendar paths are static state of the store, so each titled() call replaces the previous
// choice and TearDown clears it for the next test. Most tests share one fixture; those about
// copies and limits write their own files to temporary folders first.
class EventDetailsTest : public testing::Test {
protected:
    // A fatal failure in SetUp makes the framework skip the test body, so no test runs without
    // this precondition.
    void SetUp() override { ASSERT_FALSE(platform::CalendarAccessRecord::record(true)); }
    void TearDown() override { EventStore::overrideCalendarPaths(std::nullopt); }

    // Returns matches in the order fetch gives them, and an empty list when nothing matches. An
    // event outside March 6 to 10 is not found, so new test events must start within those days.
    static std::vector<std::shared_ptr<platform::Event>> titled(
        const std::string& title, const std::vector<std::string>& paths = { fixture("details/meeting.ics") })
    {
        EventStore::overrideCalendarPaths(paths);
        std::vector<std::shared_ptr<platform::Event>> found;
        for (auto& event : fetch(at(2017, 3, 6), at(2017, 3, 10))) {
            if (event->title() == title)
                found.push_back(event);
        }
        return found;
    }
};

// The offset is in seconds and negative before the anchor: -900 from the start is a quarter of an
// hour before it.
EventAlarm relative(EventAlarm::Action action, EventAlarm::Anchor anchor, std::int64_t offset)
{
    return { action, anchor, offset, {} };
}

TEST_F(EventDetailsTest, MeetingKeepsItsNotesLinksPeopleAndAlarms)
{
    auto events = titled("Planning");
    ASSERT_EQ(events.size(), 1u);
    const platform::Event& event = *events.front();
    EXPECT_EQ(event.eventIdentifier(), "planning-1@example.org");
    // Escapes undone, the folded line joined.
    EXPECT_EQ(event.notes(), "Agenda:\n1. Budget, travel\n\nJoin: https://meet.google.com/abc-defg-hij");
    EXPECT_EQ(event.url(), "https://example.org/planning");
    // The first link also stands in the notes; the second is in neither the notes nor the URL
    // checked above, so the list draws on more than those two.
    EXPECT_THAT(
        event.conferenceURLs(), ElementsAre("https://meet.google.com/abc-defg-hij", "https://zoom.us/j/123456789"));
    EXPECT_EQ(event.organizer(), "Ana Lima");
    EXPECT_EQ(event.attendeeCount(), 3);
    // The e-mail alarm is not one of ours.
    EXPECT_THAT(event.alarms(),
        ElementsAre(relative(EventAlarm::Action::Display, EventAlarm::Anchor::Start, -900),
            relative(EventAlarm::Action::Audio, EventAlarm::Anchor::End, 0)));
    // The meeting runs from 9:00 to 10:00: 900 seconds before its start is 8:45, and offset 0 from
    // its end is 10:00.
    EXPECT_EQ(event.alarms()[0].fireDate(event.startDate(), event.endDate()), at(2017, 3, 7, 8, 45));
    EXPECT_EQ(event.alarms()[1].fireDate(event.startDate(), event.endDate()), at(2017, 3, 7, 10, 0));
    EXPECT_EQ(event.timeZoneName(), "America/New_York");
}

TEST_F(EventDetailsTest, OccurrencesShareOneEventsDetails)
{
    auto events = titled("Daily sync");
    ASSERT_EQ(events.size(), 3u);
    // Without an alarm in the list, the address comparison below could also pass on an empty list
    // shared by unrelated events.
    ASSERT_FALSE(events.front()->alarms().empty());
    for (const auto& event : events) {
        // The alarms of the event, kept once for all its occurrences.
        EXPECT_EQ(&event->alarms(), &events.front()->alarms());
        // The identifier names the series, so it cannot tell one occurrence from another.
        EXPECT_EQ(event->eventIdentifier(), events.front()->eventIdentifier());
    }
    const platform::Event& event = *events.front();
    EXPECT_EQ(event.organizer(), "lead@example.org");
    // The organizer is not counted as an attendee.
    EXPECT_EQ(event.attendeeCount(), 0);
    EXPECT_THAT(event.notes(), IsEmpty());
    EXPECT_THAT(event.conferenceURLs(), IsEmpty());
    // REPEAT:2 with DURATION:PT5M: the reminder and two more.
    EXPECT_THAT(event.alarms(),
        ElementsAre(relative(EventAlarm::Action::Display, EventAlarm::Anchor::Start, -600),
            relative(EventAlarm::Action::Display, EventAlarm::Anchor::Start, -300),
            relative(EventAlarm::Action::Display, EventAlarm::Anchor::Start, 0)));
    // A Windows zone name stands for its IANA zone.
    EXPECT_EQ(event.timeZoneName(), "Europe/Berlin");
    // Checks that the mapped zone also places the start, not just that its name is reported: 16:00
    // in Berlin is 10:00 in New York on this day.
    EXPECT_EQ(event.startDate(), at(2017, 3, 6, 16, 0, "Europe/Berlin"));
}

TEST_F(EventDetailsTest, EventWithoutUidIsIdentifiedByItsCalendarStartAndTitle)
{
    const std::string text = testing_support::readFile(fixture("details/meeting.ics"));
    const std::string folder = testing_support::makeTemporaryFolder("details-copies");
    testing_support::writeFile(folder + "/a.ics", text);
    testing_support::writeFile(folder + "/b.ics", text);
    const std::string inA = titled("Daily sync", { folder + "/a.ics" }).front()->eventIdentifier();
    const std::string inB = titled("Daily sync", { folder + "/b.ics" }).front()->eventIdentifier();
    EXPECT_THAT(inA, testing::MatchesRegex("[0-9a-f]{16}"));
    // Both files hold the same text, so only the calendar's path can make the identifiers differ.
    EXPECT_NE(inA, inB);
    // Reading the first file again after the other must give the same identifier, so it cannot
    // depend on load order.
    EXPECT_EQ(titled("Daily sync", { folder + "/a.ics" }).front()->eventIdentifier(), inA);
    // An event with a UID keeps it unchanged, whichever calendar it is read from.
    EXPECT_EQ(titled("Planning", { folder + "/b.ics" }).front()->eventIdentifier(), "planning-1@example.org");
}

TEST_F(EventDetailsTest, AllDayUtcAndFloatingEventsHaveNoZoneOfTheirOwn)
{
    for (const char* title : { "Holiday", "Call", "Run" }) {
        auto events = titled(title);
        ASSERT_EQ(events.size(), 1u) << title;
        EXPECT_THAT(events.front()->timeZoneName(), IsEmpty()) << title;
    }
}

TEST_F(EventDetailsTest, AbsoluteTriggerIsOneInstant)
{
    auto events = titled("Holiday");
    ASSERT_EQ(events.size(), 1u);
    ASSERT_EQ(events.front()->alarms().size(), 1u);
    const EventAlarm& alarm = events.front()->alarms().front();
    EXPECT_EQ(alarm.anchor, EventAlarm::Anchor::Absolute);
    // The expected time is a fixed UTC instant, not one worked out from the event's start or end.
    EXPECT_EQ(alarm.fireDate(events.front()->startDate(), events.front()->endDate()), at(2017, 3, 7, 20, 0, "UTC"));
}

} // namespace

namespace {

// A description of 100 KB keeps its first 4,096 characters and ends in an ellipsis; no character is split.
TEST_F(EventDetailsTest, LongTextsAreCutAtTheirLimitWithAnEllipsis)
{
    std::string description;
    // Adds whole six-byte units, so it stops after 17,067 of them, at 102,402 bytes and far above
    // the limit in characters.
    while (description.size() < 100 * 1024)
        description += "\u00e9t\u00e9 ";
    const std::string folder = testing_support::makeTemporaryFolder("details-long");
    testing_support::writeFile(folder + "/long.ics",
        calendar(event("long",
            { "DTSTART;TZID=America/New_York:20170307T090000", "SUMMARY:Long", "DESCRIPTION:" + description })));
    auto events = titled("Long", { folder + "/long.ics" });
    ASSERT_EQ(events.size(), 1u);
    const std::string& notes = events.front()->notes();
    ASSERT_TRUE(notes.ends_with("\u2026"));
    const std::string kept = notes.substr(0, notes.size() - std::string("\u2026").size());
    EXPECT_EQ(kept, description.substr(0, kept.size()));
    // "été " is four characters in six bytes.
    EXPECT_EQ(kept.size(), 4096 / 4 * 6u);
}

// A link is never cut to another one: a link the cut falls in goes whole, and a URL is kept whole, or left out
// when it is too long to be read at all.
TEST_F(EventDetailsTest, ALinkIsNeverCutShort)
{
    const std::string link = "https://zoom.us/j/" + std::string(20000, '7');
    const std::string overlong = "https://zoom.us/j/" + std::string(200000, '7');
    const std::string folder = testing_support::makeTemporaryFolder("details-links");
    testing_support::writeFile(folder + "/links.ics",
        calendar(event("links",
                     { "DTSTART;TZID=America/New_York:20170307T090000", "SUMMARY:Links",
                         "DESCRIPTION:" + std::string(4000, 'x') + " Join " + link + " now", "URL:" + link })
            + event("overlong",
                { "DTSTART;TZID=America/New_York:20170307T100000", "SUMMARY:Overlong", "URL:" + overlong })));
    auto events = titled("Links", { folder + "/links.ics" });
    ASSERT_EQ(events.size(), 1u);
    // The text before the link is 4,006 characters, so a cut at 4,096 would fall 90 characters
    // into it. The whole link goes, and the words after it too.
    EXPECT_EQ(events.front()->notes(), std::string(4000, 'x') + " Join \u2026");
    // The same link survives here at 20,018 characters, so the limit on notes does not apply to
    // the URL.
    EXPECT_EQ(events.front()->url(), link);
    events = titled("Overlong", { folder + "/links.ics" });
    ASSERT_EQ(events.size(), 1u);
    // Only the URL is lost: the event itself is still found, as is its neighbour in the same file.
    EXPECT_EQ(events.front()->url(), "");
}

} // namespace

// Hostile calendars cost the store work in proportion to their size at most: repeat rules that make more
// occurrences than any calendar needs are cut with one line per file, a line longer than a calendar's is
// never handed to libical (its part is skipped with one line), and texts are kept to a few thousand
// characters.
#include "EventStoreTestSupport.h"
#include <support/EventStoreFixture.h>
#include <support/TestEnvironment.h>
#include <support/Wait.h>

#include <platform/eventstore/EventStore.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

using namespace event_store_test;
using platform::EventStore;
using testing::ElementsAre;

namespace {

class EventStoreLimitsTest : public testing_support::EventStoreFixture { };

std::string repeated(const std::string& unit, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += unit;
    return text;
}

// Events that keep thousands of occurrences a day each: together they would take gigabytes.
std::string ticks(const std::string& ruleEnd = "")
{
    std::string events;
    for (int i = 0; i < 300; ++i)
        events += event("s" + std::to_string(i),
            { "DTSTART;TZID=America/New_York:20170308T000000", "RRULE:FREQ=SECONDLY" + ruleEnd, "SUMMARY:Tick" });
    return events;
}

// Each of these events alone keeps thousands of occurrences a day: together they would take gigabytes.
TEST_F(EventStoreLimitsTest, RepeatsBeyondAnyCalendarsNeedAreCutWithOneLinePerFile)
{
    const std::string events = ticks();
    const std::string path = use("seconds.ics", calendar(events));

    testing::internal::CaptureStderr();
    const auto first = fetch(at(2017, 3, 8), at(2017, 3, 9));
    const auto again = fetch(at(2017, 3, 8, 12), at(2017, 3, 9));
    const auto lines = storeLines(testing::internal::GetCapturedStderr());

    EXPECT_THAT(lines,
        ElementsAre("velmora: calendar " + path
            + ": its repeating events make too many occurrences; the later ones are left out"));
    EXPECT_FALSE(first.empty());
    EXPECT_LT(first.size(), 100001u) << "no more than one fetch keeps";
    // What fits is kept in the window's order: the first seconds of the window.
    double earliest = unixSeconds(first.front()->startDate());
    for (const auto& event : first)
        earliest = std::min(earliest, unixSeconds(event->startDate()));
    EXPECT_EQ(earliest, unixSeconds(at(2017, 3, 8)));
    ASSERT_FALSE(again.empty());
    EXPECT_GE(unixSeconds(again.front()->startDate()), unixSeconds(at(2017, 3, 8, 12)));
}

// A window over the fetch's cap, asked for at every opening beside windows under it: one line, naming the
// calendar that fills it.
TEST_F(EventStoreLimitsTest, AWindowOverTheCapIsSaidOnceNamingItsCalendar)
{
    const std::string events = ticks();
    std::vector<std::string> paths;
    for (int i = 0; i < 6; ++i) {
        paths.push_back(folder + "/seconds-" + std::to_string(i) + ".ics");
        testing_support::writeFile(paths.back(), calendar(events));
    }
    EventStore::overrideCalendarPaths(paths);
    testing::internal::CaptureStderr();
    for (int opening = 0; opening < 3; ++opening) {
        EXPECT_EQ(fetch(at(2017, 3, 8), at(2017, 3, 9)).size(), 100000u);
        EXPECT_TRUE(fetch(at(2017, 3, 1), at(2017, 3, 2)).empty());
    }
    const auto lines = storeLines(testing::internal::GetCapturedStderr());
    std::vector<std::string> windowLines;
    for (const std::string& line : lines) {
        if (line.find("in the window asked for") != std::string::npos)
            windowLines.push_back(line);
    }
    ASSERT_EQ(windowLines.size(), 1u) << testing::PrintToString(lines);
    EXPECT_THAT(windowLines[0],
        testing::MatchesRegex("velmora: calendar " + folder
            + "/seconds-[0-5]\\.ics: more than 100000 occurrences in the window asked for; the later ones are left "
              "out"));
}

// A month over the cap, asked for with windows that start at other times at every opening: one line naming
// the calendar that fills it, and one more once the calendar has changed.
TEST_F(EventStoreLimitsTest, AMonthOverTheCapIsSaidOncePerVersionNamingItsCalendar)
{
    // Ticks on one day only, so that another day shows what else the calendar holds.
    const std::string events = ticks(";UNTIL=20170309T000000Z");
    // A vdir calendar (a folder with a name) of six files, each under the cap of a file.
    const std::string busy = folder + "/ticks";
    testing_support::writeFile(busy + "/displayname", "Ticks\n");
    for (int i = 0; i < 6; ++i)
        testing_support::writeFile(busy + "/seconds-" + std::to_string(i) + ".ics", calendar(events));
    EventStore::overrideCalendarPaths(std::vector { folder });
    auto monthLines = [](const std::vector<std::string>& lines) {
        std::vector<std::string> said;
        std::copy_if(lines.begin(), lines.end(), std::back_inserter(said),
            [](const std::string& line) { return line.find("in one month") != std::string::npos; });
        return said;
    };
    const std::string line
        = "velmora: calendar " + busy + ": more than 100000 occurrences in one month; the later ones are left out";

    testing::internal::CaptureStderr();
    for (int opening = 0; opening < 3; ++opening)
        EXPECT_FALSE(fetch(at(2017, 3, 8, opening), at(2017, 3, 9)).empty());
    EXPECT_THAT(monthLines(storeLines(testing::internal::GetCapturedStderr())), ElementsAre(line));

    testing::internal::CaptureStderr();
    testing_support::writeFile(busy + "/seconds-6.ics",
        calendar(events + event("marker", { "DTSTART;TZID=America/New_York:20170401T090000", "SUMMARY:Marker" })));
    ASSERT_TRUE(testing_support::waitUntil([] { return fetchKnown(at(2017, 4, 1), at(2017, 4, 2)).size() == 1; }));
    for (int opening = 0; opening < 2; ++opening)
        EXPECT_FALSE(fetch(at(2017, 3, 8, opening), at(2017, 3, 9)).empty());
    EXPECT_THAT(monthLines(storeLines(testing::internal::GetCapturedStderr())), ElementsAre(line));
}

TEST_F(EventStoreLimitsTest, AnOverlongLineCostsItsPartAndLongTextsAreCut)
{
    const std::string twoMebibytes(2 * 1024 * 1024, 'x');
    const std::string longTitle = repeated("\u00e9", 5000);
    const std::string path = use("long.ics",
        calendar(event("overlong",
                     { "DTSTART;TZID=America/New_York:20170308T090000", "SUMMARY:Gone", "DESCRIPTION:" + twoMebibytes })
            + event("cut",
                { "DTSTART;TZID=America/New_York:20170308T100000", "SUMMARY:" + longTitle,
                    "LOCATION:" + repeated("\\\\;", 30000),
                    "ATTACH;VALUE=BINARY;ENCODING=BASE64:" + repeated("QUFB", 40000) })
            + event("plain", { "DTSTART;TZID=America/New_York:20170308T110000", "SUMMARY:Plain" })));

    testing::internal::CaptureStderr();
    const auto events = fetch(at(2017, 3, 8), at(2017, 3, 9));
    const auto lines = storeLines(testing::internal::GetCapturedStderr());

    EXPECT_THAT(lines, ElementsAre("velmora: calendar " + path + ": a part with a line over 1 MiB skipped"));
    ASSERT_EQ(events.size(), 2u);
    const auto& cut = events[0]->title() == "Plain" ? events[1] : events[0];
    // 4,096 characters of two bytes each, then the ellipsis.
    EXPECT_EQ(cut->title(), repeated("\u00e9", 4096) + "\u2026");
    ASSERT_TRUE(cut->location());
    EXPECT_EQ(*cut->location(), repeated("\\;", 2048) + "\u2026") << "escapes are never split";
}

} // namespace

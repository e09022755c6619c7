// The store finds by time what overlaps a window: events of every length and kind, repeating ones that
// began long before it or repeat every few minutes, windows years away from today, and wall times read in
// the user's zone on either side of its change of offset.
#include "EventStoreTestSupport.h"
#include <support/EventStoreFixture.h>
#include <support/TestEnvironment.h>

#include <platform/eventstore/EventStore.h>
#include <platform/time/TimeZone.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace event_store_test;
using platform::EventStore;
using testing::ElementsAreArray;

namespace {

class EventStoreWindowsTest : public testing_support::EventStoreFixture {
protected:
    void use(const std::string& events) { EventStoreFixture::use("all.ics", calendar(events)); }
};

const std::string zone = "TZID=America/New_York:";

// In the file's order, which is also the order of equal starts.
const std::string events = event("long", { "DTSTART;VALUE=DATE:20160901", "DTEND;VALUE=DATE:20170601", "SUMMARY:Long" })
    + event("fortnight", { "DTSTART;VALUE=DATE:20170301", "DTEND;VALUE=DATE:20170315", "SUMMARY:Fortnight" })
    + event("weekly", { "DTSTART;" + zone + "20170101T100000", "DURATION:P5D", "RRULE:FREQ=WEEKLY", "SUMMARY:Weekly" })
    + event("yearly", { "DTSTART;VALUE=DATE:20150308", "DURATION:P500D", "RRULE:FREQ=YEARLY", "SUMMARY:Yearly" })
    + event("today", { "DTSTART;VALUE=DATE:20170308", "SUMMARY:Today" })
    + event("inside", { "DTSTART;" + zone + "20170308T100000", "DURATION:PT1H", "SUMMARY:Inside" })
    + event("instant", { "DTSTART;" + zone + "20170308T120000", "SUMMARY:Instant" })
    + event("floating", { "DTSTART:20170308T200000", "DURATION:PT1H", "SUMMARY:Floating" })
    + event("late", { "DTSTART:20170309T040000Z", "DURATION:PT30M", "SUMMARY:Late in UTC" })
    + event("often",
        { "DTSTART;" + zone + "20170308T233000", "RRULE:FREQ=MINUTELY;INTERVAL=5;UNTIL=20170309T050000Z",
            "SUMMARY:Often" })
    + event("daily", { "DTSTART;" + zone + "20170101T080000", "DURATION:PT1H", "RRULE:FREQ=DAILY", "SUMMARY:Daily" })
    + event("ends", { "DTSTART;" + zone + "20170307T230000", "DURATION:PT1H", "SUMMARY:Ends at the start" })
    + event("begins", { "DTSTART;" + zone + "20170309T000000", "DURATION:PT1H", "SUMMARY:Begins at the end" })
    + event("zero", { "DTSTART;" + zone + "20170309T000000", "SUMMARY:Instant at the end" })
    + event("yesterday", { "DTSTART;VALUE=DATE:20170307", "SUMMARY:Yesterday" })
    + event("early", { "DTSTART:20170308T045900Z", "DURATION:PT1M", "SUMMARY:Early in UTC" });

TEST_F(EventStoreWindowsTest, ADayAndADayFiveYearsOnHoldWhatOverlapsThem)
{
    use(events);
    struct Case {
        const char* what;
        platform::Date start;
        platform::Date end;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases {
        { "the day", at(2017, 3, 8), at(2017, 3, 9),
            { "2016-03-08 00:00 Yearly (all day)", "2016-09-01 00:00 Long (all day)",
                "2017-03-01 00:00 Fortnight (all day)", "2017-03-05 10:00 Weekly", "2017-03-08 00:00 Yearly (all day)",
                "2017-03-08 00:00 Today (all day)", "2017-03-08 08:00 Daily", "2017-03-08 10:00 Inside",
                "2017-03-08 12:00 Instant", "2017-03-08 20:00 Floating", "2017-03-08 23:00 Late in UTC",
                "2017-03-08 23:30 Often", "2017-03-08 23:35 Often", "2017-03-08 23:40 Often", "2017-03-08 23:45 Often",
                "2017-03-08 23:50 Often", "2017-03-08 23:55 Often" } },
        { "five years on", at(2022, 3, 8), at(2022, 3, 9),
            { "2021-03-08 00:00 Yearly (all day)", "2022-03-06 10:00 Weekly", "2022-03-08 00:00 Yearly (all day)",
                "2022-03-08 08:00 Daily" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THAT(describe(fetch(c.start, c.end)), ElementsAreArray(c.expected));
    }
}

// The user's zone (America/New_York) skips 02:00 to 03:00 on 12 March 2017 and repeats 01:00 to 02:00 on
// 5 November 2017. A skipped wall time is read with the offset before the gap, a repeated one as its first
// instant, whether a window holds the change or not.
TEST_F(EventStoreWindowsTest, WallTimesAroundTheUsersChangeOfOffset)
{
    use(event("skipped", { "DTSTART:20170312T023000", "SUMMARY:Skipped" })
        + event("repeated", { "DTSTART:20171105T013000", "SUMMARY:Repeated" })
        + event("after", { "DTSTART:20170312T090000", "SUMMARY:After" }));
    struct Case {
        const char* what;
        platform::Date start;
        platform::Date end;
        std::vector<double> expected;
    };
    const std::vector<Case> cases {
        { "the week of the gap", at(2017, 3, 9), at(2017, 3, 16), { 1489303800, 1489323600 } },
        { "the day of the gap", at(2017, 3, 12), at(2017, 3, 13), { 1489303800, 1489323600 } },
        { "the week of the repeat", at(2017, 11, 1), at(2017, 11, 8), { 1509859800 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<double> starts;
        for (const auto& event : fetch(c.start, c.end))
            starts.push_back(unixSeconds(event->startDate()));
        std::sort(starts.begin(), starts.end());
        EXPECT_EQ(starts, c.expected);
    }
}

// Casablanca leaves UTC+1 for the month of Ramadan (5 May to 9 June 2019): a window of the marks' six weeks
// holds both changes, and a wall time between them is read at UTC+0.
TEST_F(EventStoreWindowsTest, AWindowWithTwoChangesOfTheUsersOffset)
{
    platform::TimeZone::overrideCurrentTimeZone("Africa/Casablanca");
    use(event("ramadan", { "DTSTART:20190520T120000", "SUMMARY:Between" })
        + event("before", { "DTSTART:20190501T120000", "SUMMARY:Before" }));
    std::vector<double> starts;
    for (const auto& event : fetch(at(2019, 4, 28, 0, 0, "UTC"), at(2019, 6, 12, 0, 0, "UTC")))
        starts.push_back(unixSeconds(event->startDate()));
    std::sort(starts.begin(), starts.end());
    platform::TimeZone::overrideCurrentTimeZone(std::nullopt);
    EXPECT_EQ(starts, (std::vector<double> { 1556708400, 1558353600 }));
}

} // namespace

// Calendar files as other programs write them, against the rules: incomplete zone definitions, definitions
// that begin late, and one event saved twice under its UID.
#include "EventStoreTestSupport.h"
#include <support/EventStoreFixture.h>
#include <support/TestEnvironment.h>

#include <platform/eventstore/EventStore.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace event_store_test;
using platform::EventStore;
using testing::ElementsAre;

namespace {

class EventStoreForeignFilesTest : public testing_support::EventStoreFixture {
protected:
    // The events of March 8, 2017 (and its lines on standard error) of one file with the given body.
    struct Reading {
        std::vector<std::string> events;
        std::vector<std::string> lines;
        std::string path;
    };
    static Reading read(
        const std::string& body, platform::Date start = at(2017, 3, 8), platform::Date end = at(2017, 3, 9))
    {
        Reading reading;
        reading.path = testing_support::makeTemporaryFolder("foreign") + "/file.ics";
        testing_support::writeFile(reading.path, calendar(body));
        EventStore::overrideCalendarPaths(std::vector<std::string> { reading.path });
        testing::internal::CaptureStderr();
        reading.events = describe(fetch(start, end));
        reading.lines = storeLines(testing::internal::GetCapturedStderr());
        return reading;
    }
};

std::string zone(const std::string& tzid, const std::string& observances)
{
    return "BEGIN:VTIMEZONE\r\nTZID:" + tzid + "\r\n" + observances + "END:VTIMEZONE\r\n";
}

std::string observance(const std::string& kind, const std::vector<std::string>& properties)
{
    std::string text = "BEGIN:" + kind + "\r\n";
    for (const std::string& property : properties)
        text += property + "\r\n";
    return text + "END:" + kind + "\r\n";
}

// A definition without the parts every observance needs would read its times at offset 0. It is refused,
// and its times are read in the system's zone of that name (10:00 in Berlin is 04:00 in New York), else on
// the user's clocks.
TEST_F(EventStoreForeignFilesTest, IncompleteZoneDefinitionIsRefusedWithOneLine)
{
    const std::string winter = "DTSTART:19701025T030000";
    const std::string from = "TZOFFSETFROM:+0200";
    const std::string to = "TZOFFSETTO:+0100";
    struct Case {
        const char* what;
        std::string tzid;
        std::string observances;
        const char* expected;
    };
    const std::vector<Case> cases {
        { "no observance", "Europe/Berlin", "", "2017-03-08 04:00 Meeting" },
        { "only its new offset", "Europe/Berlin", observance("STANDARD", { winter, to }), "2017-03-08 04:00 Meeting" },
        { "no start", "Europe/Berlin", observance("STANDARD", { from, to }), "2017-03-08 04:00 Meeting" },
        { "no new offset", "Europe/Berlin", observance("DAYLIGHT", { winter, from }), "2017-03-08 04:00 Meeting" },
        { "one good and one bad observance", "Europe/Berlin",
            observance("STANDARD", { winter, from, to }) + observance("DAYLIGHT", { winter, to }),
            "2017-03-08 04:00 Meeting" },
        { "a name the system does not know", "Office", observance("STANDARD", { winter, to }),
            "2017-03-08 10:00 Meeting" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Reading reading = read(zone(c.tzid, c.observances)
            + event("a", { "DTSTART;TZID=" + c.tzid + ":20170308T100000", "SUMMARY:Meeting" }));
        EXPECT_THAT(reading.events, ElementsAre(c.expected));
        const std::string line = "velmora: calendar " + reading.path + ": an incomplete time-zone definition refused";
        EXPECT_THAT(reading.lines,
            ElementsAre(c.tzid == "Office" ? line + ", a time in an unknown time zone read as local time" : line));
    }
}

// A file's own definition of Berlin, at UTC+1 all year from 2010 on. Its rules hold from then on; before
// them the file says nothing, and Berlin's own history holds (summer time in July 2000).
TEST_F(EventStoreForeignFilesTest, BeforeItsOwnDefinitionBeginsAZoneIsReadInTheSystemsZoneOfItsName)
{
    const std::string body
        = zone("Europe/Berlin",
              observance("STANDARD", { "DTSTART:20100101T000000", "TZOFFSETFROM:+0100", "TZOFFSETTO:+0100" }))
        + event("old", { "DTSTART;TZID=Europe/Berlin:20000701T120000", "SUMMARY:Before", "RRULE:FREQ=YEARLY" });
    const Reading before = read(body, at(2000, 7, 1), at(2000, 7, 2));
    EXPECT_THAT(before.events, ElementsAre("2000-07-01 06:00 Before"));
    EXPECT_THAT(before.lines, ElementsAre());
    const Reading after = read(body, at(2017, 7, 1), at(2017, 7, 2));
    EXPECT_THAT(after.events, ElementsAre("2017-07-01 07:00 Before"));
}

// One VEVENT with its UID and the lines that tell its copies apart.
std::string copy(const std::string& uid, const std::vector<std::string>& properties)
{
    std::string text = "BEGIN:VEVENT\r\nUID:" + uid + "\r\n";
    for (const std::string& property : properties)
        text += property + "\r\n";
    return text + "END:VEVENT\r\n";
}

// An event saved again beside its old copy: the copy with the highest SEQUENCE wins, then the one changed
// last (LAST-MODIFIED, else DTSTAMP); the first of equal copies stays.
TEST_F(EventStoreForeignFilesTest, OfCopiesUnderOneUidTheNewestIsKeptWithOneLine)
{
    const std::string stamp = "DTSTAMP:20170101T000000Z";
    const std::string laterStamp = "DTSTAMP:20170201T000000Z";
    const std::string at10 = "DTSTART:20170308T150000Z";
    const std::string at11 = "DTSTART:20170308T160000Z";
    struct Case {
        const char* what;
        std::string body;
        std::vector<std::string> expected;
        const char* line = "an older copy of an event left out";
    };
    const std::vector<Case> cases {
        { "a higher sequence, written before the old copy",
            copy("a", { stamp, at11, "SEQUENCE:2", "SUMMARY:New" }) + copy("a", { laterStamp, at10, "SUMMARY:Old" }),
            { "2017-03-08 11:00 New" } },
        { "the later change",
            copy("a", { stamp, at10, "SEQUENCE:1", "LAST-MODIFIED:20170105T000000Z", "SUMMARY:Old" })
                + copy("a", { stamp, at11, "SEQUENCE:1", "LAST-MODIFIED:20170106T000000Z", "SUMMARY:New" }),
            { "2017-03-08 11:00 New" } },
        { "the later stamp", copy("a", { laterStamp, at11, "SUMMARY:New" }) + copy("a", { stamp, at10, "SUMMARY:Old" }),
            { "2017-03-08 11:00 New" } },
        { "equal copies", copy("a", { stamp, at10, "SUMMARY:First" }) + copy("a", { stamp, at11, "SUMMARY:Second" }),
            { "2017-03-08 10:00 First" } },
        { "a series and its override, each saved twice",
            copy("s", { stamp, "DTSTART:20170307T150000Z", "RRULE:FREQ=DAILY;COUNT=3", "SUMMARY:Old series" })
                + copy("s",
                    { stamp, "DTSTART:20170307T160000Z", "RRULE:FREQ=DAILY;COUNT=3", "SEQUENCE:1", "SUMMARY:Series" })
                + copy("s", { stamp, "RECURRENCE-ID:20170308T160000Z", at10, "SUMMARY:Old move" })
                + copy("s",
                    { stamp, "RECURRENCE-ID:20170308T160000Z", "DTSTART:20170308T170000Z", "SEQUENCE:1",
                        "SUMMARY:Moved" }),
            { "2017-03-08 12:00 Moved" }, "2 older copies of events left out" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Reading reading = read(c.body);
        EXPECT_EQ(reading.events, c.expected);
        EXPECT_THAT(reading.lines, ElementsAre("velmora: calendar " + reading.path + ": " + c.line));
    }
    const Reading distinct
        = read(copy("a", { stamp, at10, "SUMMARY:One" }) + copy("b", { stamp, at10, "SUMMARY:Two" }));
    EXPECT_THAT(distinct.events, ElementsAre("2017-03-08 10:00 One", "2017-03-08 10:00 Two"));
    EXPECT_THAT(distinct.lines, ElementsAre());
}

} // namespace

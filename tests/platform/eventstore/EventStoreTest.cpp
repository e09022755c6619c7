// The event store over the calendar fixtures: recurrence, zones, days, text, bad files, calendars.
#include "EventStoreTestSupport.h"
#include <support/EventStoreFixture.h>
#include <support/TestEnvironment.h>

#include <platform/eventstore/EventStore.h>
#include <platform/eventstore/qt/CalendarAccessRecord.h>
#include <platform/time/TimeZone.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace event_store_test;
using platform::EventStore;
using testing::ElementsAre;

namespace {

// Checks which events a fetch returns, with what times, texts, order and calendars, and what
// reaches standard error when a file is faulty. The usual path is that a test names its sources
// through use(), fetches a window whose bounds come from at(), and compares the lines describe()
// makes of the result. Windows and expected lines are on New York clocks unless a zone is passed.
// The paths and the zone override are static state that outlives a test object, so sources must be
// set before the fetch. Where the messages matter, standard error is captured before the first
// fetch, since reading the files is what produces them.
class EventStoreTest : public testing_support::EventStoreFixture {
protected:
    // Runs after a failed ASSERT too, so the Berlin override of one test cannot shift the local
    // times of the tests that follow.
    void TearDown() override
    {
        EventStoreFixture::TearDown();
        platform::TimeZone::overrideCurrentTimeZone(std::nullopt);
    }
    // The order of the paths counts: it decides which event comes first among those that start at
    // the same moment.
    static void use(const std::vector<std::string>& paths) { EventStore::overrideCalendarPaths(paths); }
};

// In this window the series falls on Tuesdays and Thursdays. Thursday March 9 must be missing, and
// Tuesday March 7 must show the changed occurrence instead of the regular 9:30 one, not beside it.
TEST_F(EventStoreTest, WeeklyRuleLeavesOutTheExcludedDayAndShowsTheOverride)
{
    use({ fixture("recurring/weekly-exdate-override.ics") });
    auto events = fetch(at(2017, 3, 7), at(2017, 3, 17));
    // The 9:30 of March 14 is in daylight time, a UTC hour earlier than the 9:30s before it.
    EXPECT_THAT(describe(events),
        ElementsAre("2017-03-07 11:00 Standup (moved) @Room 9", "2017-03-14 09:30 Standup @Room 4",
            "2017-03-16 09:30 Standup @Room 4"));
    // The changed occurrence has a length of its own: 30 minutes against 15 for the regular ones.
    // The title is what tells them apart here, so a length copied from the series would fail.
    for (const auto& event : events) {
        const double minutes = (unixSeconds(event->endDate()) - unixSeconds(event->startDate())) / 60;
        EXPECT_EQ(minutes, event->title() == "Standup" ? 15 : 30) << event->title();
        EXPECT_FALSE(event->isAllDay());
    }
}

// A rule without an end cannot be expanded in full, so the occurrences have to be worked out for
// the window asked for, however far off it lies.
TEST_F(EventStoreTest, DailyRuleWithoutEndReachesAnyWindowInTheUsersZone)
{
    use({ fixture("recurring/daily-without-end.ics") });
    EXPECT_EQ(describe(fetch(at(2017, 3, 7), at(2017, 3, 10))),
        (std::vector<std::string> {
            "2017-03-07 07:00 Morning run", "2017-03-08 07:00 Morning run", "2017-03-09 07:00 Morning run" }));
    // Seven whole days 23 years later give seven runs; an event on June 8 would fall outside, as
    // the end of the window is not part of it.
    EXPECT_EQ(fetch(at(2040, 6, 1), at(2040, 6, 8)).size(), 7u);

    // A floating time is read on the user's clocks, wherever the user is.
    platform::TimeZone::overrideCurrentTimeZone("Europe/Berlin");
    // The bounds have to be Berlin midnights as well. 07:00 in Berlin is 01:00 in New York on that
    // day, so a run still tied to New York's clocks would be described as 13:00 here.
    auto berlin = fetch(at(2017, 3, 7, 0, 0, "Europe/Berlin"), at(2017, 3, 8, 0, 0, "Europe/Berlin"));
    EXPECT_THAT(describe(berlin, "Europe/Berlin"), ElementsAre("2017-03-07 07:00 Morning run"));
}

// The clocks go back at 2:00 on November 6, so the checks of November 5 and 6 lie 25 hours apart
// and both still read 09:00. The window runs on through November 8, so the list also checks that
// the series stops after the 7th.
TEST_F(EventStoreTest, TimesAcrossTheFallBackOfNewYorkUseTheFilesZone)
{
    use({ fixture("zones/new-york-fall-back.ics") });
    auto events = fetch(at(2016, 11, 4), at(2016, 11, 9));
    EXPECT_THAT(describe(events),
        ElementsAre("2016-11-04 09:00 Daily check", "2016-11-05 09:00 Daily check", "2016-11-05 22:00 Night shift",
            "2016-11-06 01:30 At half past one", "2016-11-06 09:00 Daily check", "2016-11-07 09:00 Daily check"));
    // The list above has already shown that both titles are present; the loop checks what the
    // described lines cannot show, the length and the exact instant.
    for (const auto& event : events) {
        if (event->title() == "Night shift") {
            // 22:00 EDT to 06:00 EST: nine hours, not eight.
            EXPECT_EQ(unixSeconds(event->endDate()) - unixSeconds(event->startDate()), 9 * 3600);
        }
        // 1:30 in daylight time (UTC-4) is 05:30 UTC. The second 1:30, in standard time, would be
        // 06:30 UTC and would give the same described line, so only the instant can tell them
        // apart.
        if (event->title() == "At half past one") {
            // The clocks show 1:30 twice; the first one, still in daylight time, is meant.
            EXPECT_EQ(unixSeconds(event->startDate()),
                QDateTime(QDate(2016, 11, 6), QTime(5, 30), QTimeZone::utc()).toSecsSinceEpoch());
        }
    }
}

// The window opens at 10:00 on March 7, in the middle of the conference and the hackathon. Both
// began on the 6th and must come with their true starts, not cut to the window.
TEST_F(EventStoreTest, AllDayAndMultiDayEventsCoverLocalDays)
{
    use({ fixture("days/all-day-and-multi-day.ics") });
    auto events = fetch(at(2017, 3, 7, 10), at(2017, 3, 14));
    EXPECT_THAT(describe(events),
        ElementsAre("2017-03-06 00:00 Conference (all day)", "2017-03-06 18:00 Hackathon",
            "2017-03-10 00:00 Holiday (all day)", "2017-03-11 00:00 Trip (all day)"));
    for (const auto& event : events) {
        // The end of an all-day event is the midnight after its last day, so a holiday on March 10
        // alone ends at 00:00 on the 11th.
        if (event->title() == "Holiday") {
            EXPECT_EQ(event->endDate(), at(2017, 3, 11));
        }
        if (event->title() == "Trip") { // Ends at midnight after the change to daylight time: 71 hours.
            EXPECT_EQ(event->endDate(), at(2017, 3, 14));
        }
    }
}

// Markup in a title or place is plain text to the store: tags and entities come out neither
// escaped, stripped nor decoded. Whoever displays them has to deal with that.
TEST_F(EventStoreTest, TitlesAndLocationsAreKeptAsWritten)
{
    use({ fixture("text/markup-and-locations.ics") });
    auto events = fetch(at(2017, 3, 7), at(2017, 3, 8));
    // Stops the test here when the count is off, since the lines below index the events directly.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]->title(), "<img src=\"file:///etc/passwd\"><b>x</b>");
    EXPECT_EQ(events[0]->location(), "<a href=\"https://example.org\">here</a> &amp; there");
    EXPECT_EQ(events[1]->title(), "Empty location");
    EXPECT_EQ(events[1]->location(), "");
    EXPECT_EQ(events[2]->title(), "No location");
    // A missing location is nullopt, while one that is present but empty is an empty string;
    // callers can tell the two apart.
    EXPECT_EQ(events[2]->location(), std::nullopt);
    EXPECT_EQ(events[3]->title(), "");
    // iCalendar writes a comma inside text with a backslash before it; the value handed out has
    // the plain comma.
    EXPECT_EQ(events[3]->location(), "Somewhere, far");
}

// A damaged file still gives the events that could be read from it: one each from the malformed
// and the truncated file, beside the one from the good file.
TEST_F(EventStoreTest, BadFilesCostOnlyThemselvesAndSayItOnce)
{
    use({ fixture("mixed") });
    testing::internal::CaptureStderr();
    auto events = fetch(at(2017, 3, 7), at(2017, 3, 14));
    // The second fetch is there for the messages alone: a fault reported at each fetch would
    // double the lines compared below.
    fetch(at(2017, 3, 7), at(2017, 3, 14));
    const std::vector<std::string> lines = storeLines(testing::internal::GetCapturedStderr());

    EXPECT_THAT(describe(events),
        ElementsAre("2017-03-08 10:00 Good event", "2017-03-09 10:00 Fine event in a broken file",
            "2017-03-10 10:00 Complete event before the cut"));
    // Files are read in parallel: the lines come in any order.
    EXPECT_THAT(lines,
        testing::UnorderedElementsAre(
            "velmora: cannot read calendar " + fixture("mixed/junk.ics") + ": no iCalendar data",
            "velmora: calendar " + fixture("mixed/malformed.ics")
                + ": 2 unreadable lines skipped, an event without a usable start skipped",
            "velmora: calendar " + fixture("mixed/truncated.ics") + ": a damaged part skipped"));
    for (const std::string& line : lines) // Nothing of the events themselves.
        EXPECT_EQ(line.find("Broken start"), std::string::npos) << line;
}

// What goes to standard error about a faulty file names the file and the fault, never what the events
// say: their titles and places (and the rest of their text) stay out of logs.
TEST_F(EventStoreTest, FaultLinesHoldNothingOfTheEvents)
{
    // The marker must not occur in the folder or file names, because those are printed and would
    // look like a leak.
    const std::string marker = "Secret7431";
    const std::string text = "SUMMARY:" + marker + " title\r\nLOCATION:" + marker + " place\r\nDESCRIPTION:" + marker;
    std::string nested;
    // These alarms are opened and never closed, each with the marker in its own text, so the file
    // is both too deep and cut off in the middle.
    for (int i = 0; i < 100; ++i)
        nested += "BEGIN:VALARM\r\n" + text + "\r\n";
    // Each file but the one with bad UTF-8 holds a different fault, and where possible the marker
    // sits in the faulty value itself: as the start, the zone name, the frequency or the
    // unreadable line. That is the text a message would be most tempted to quote. The impossible
    // rule asks for February 30, which never comes.
    const struct {
        const char* name;
        std::string contents;
    } files[] = {
        { "no-start.ics",
            calendar("BEGIN:VEVENT\r\nUID:a\r\nDTSTART:" + marker + "\r\n" + text + "\r\nEND:VEVENT\r\n") },
        { "unreadable-line.ics",
            calendar(
                event("b", { "DTSTART:20170308T100000Z", text, marker + " is no property", "SUMMARY;" + marker })) },
        { "damaged.ics", calendar(event("c", { "DTSTART:20170308T100000Z" }) + "BEGIN:VEVENT\r\n" + text + "\r\n") },
        { "unknown-zone.ics", calendar(event("d", { "DTSTART;TZID=" + marker + ":20170308T100000", text })) },
        { "refused-rule.ics", calendar(event("e", { "DTSTART:20170308T100000Z", "RRULE:FREQ=" + marker, text })) },
        { "impossible-rule.ics",
            calendar(event("f", { "DTSTART:20170308T100000Z", "RRULE:FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=30", text })) },
        { "not-icalendar.ics", text + "\r\n" },
        { "nested.ics", calendar(event("g", { "DTSTART:20170308T100000Z", text, nested })) },
        { "bad-utf8.ics",
            calendar(event("h", { "DTSTART:20170308T100000Z", "SUMMARY:\xC3\x28" + marker + "\xFF", text })) },
    };
    const std::string folder = testing_support::makeTemporaryFolder("faults");
    for (const auto& file : files)
        testing_support::writeFile(folder + "/" + file.name, file.contents);
    use({ folder });
    // All of standard error: what libical might print as well as the store's own lines.
    testing::internal::CaptureStderr();
    // The events are of no interest here; the fetch only makes the store read the files and report
    // on them.
    fetch(at(2017, 3, 7), at(2017, 3, 14));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find(marker), std::string::npos) << said;
    // One line for each faulty file, naming it; a title that is not UTF-8 is no fault of the file.
    std::vector<std::string> named;
    // Takes the file name out of each line. With the folder /t/f, the line "velmora: calendar
    // /t/f/damaged.ics: ..." has the folder at 18, so the name starts at 18 + 4 + 1 = 23 and the
    // next colon is at 34, which gives 11 characters. The search for the colon has to begin at the
    // name, as the prefix has a colon too.
    for (const std::string& line : storeLines(said)) {
        const auto start = line.find(folder + "/");
        // Without this stop, a line that names no file would send npos into the sums below.
        ASSERT_NE(start, std::string::npos) << line;
        const auto name = start + folder.size() + 1;
        named.push_back(line.substr(name, line.find(':', name) - name));
    }
    // Compares the whole collection, so a second line for one file fails as well as a missing one.
    EXPECT_THAT(named,
        testing::UnorderedElementsAre("no-start.ics", "unreadable-line.ics", "damaged.ics", "unknown-zone.ics",
            "refused-rule.ics", "impossible-rule.ics", "not-icalendar.ics", "nested.ics"));
}

TEST_F(EventStoreTest, VdirFolderIsOneCalendarWithItsNameAndColour)
{
    use({ fixture("vdir") });
    auto events = fetch(at(2017, 3, 7), at(2017, 3, 14));
    EXPECT_THAT(describe(events),
        ElementsAre("2017-03-08 14:00 Planning meeting", "2017-03-09 14:00 Code review", "2017-03-10 08:30 Dentist"));
    // Gives null when no event has the title, so the ASSERT_TRUE after each first lookup ends the
    // test before anything is dereferenced.
    auto calendarOf = [&](const std::string& title) {
        auto found = std::find_if(events.begin(), events.end(), [&](const auto& e) { return e->title() == title; });
        return found == events.end() ? nullptr : (*found)->calendar();
    };
    const auto work = calendarOf("Planning meeting");
    ASSERT_TRUE(work);
    // Two events of one folder lead to one and the same calendar, not to one calendar per file.
    EXPECT_EQ(work, calendarOf("Code review"));
    EXPECT_EQ(work->title(), "Work");
    // The identifier is the folder's path, the same form of string that the last fetch of this
    // test passes to pick a single calendar.
    EXPECT_EQ(work->calendarIdentifier(), fixture("vdir/work"));
    // The last two digits are the opacity; FF is fully opaque.
    EXPECT_EQ(work->color().hexString(), "#3A87ADFF");

    const auto personal = calendarOf("Dentist");
    ASSERT_TRUE(personal);
    EXPECT_EQ(personal->title(), "Personal");
    // No colour file: a colour of its own that stays the same from fetch to fetch.
    EXPECT_NE(personal->color(), work->color());
    // Fetches anew with a narrower window, so the colour cannot depend on which other events or
    // calendars turn up beside it.
    EXPECT_EQ(fetch(at(2017, 3, 10), at(2017, 3, 11))[0]->calendar()->color(), personal->color());

    // Only the listed calendars.
    EXPECT_THAT(describe(fetch(at(2017, 3, 7), at(2017, 3, 14), std::vector { fixture("vdir/personal") })),
        ElementsAre("2017-03-10 08:30 Dentist"));
}

// Here each path is a single file, and each file is a calendar with its own title and colour.
TEST_F(EventStoreTest, CalendarFileNamesAndColoursItself)
{
    use({ fixture("named/team.ics"), fixture("named/apple.ics") });
    auto events = fetch(at(2017, 3, 8), at(2017, 3, 9));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]->calendar()->title(), "Team, all hands");
    EXPECT_EQ(events[0]->calendar()->color().hexString(), "#4682B4FF"); // steelblue
    EXPECT_EQ(events[1]->calendar()->title(), "apple");
    EXPECT_EQ(events[1]->calendar()->color().hexString(), "#FF2968FF");
}

// The window is half open, from 10:00 up to but not including 12:00. An event that ends at 10:00
// or starts at 12:00 only touches it and stays out; one without a DTEND has no length and counts
// if its instant is inside, so 10:00 is in and 12:00 is out.
TEST_F(EventStoreTest, WindowTakesWhatOverlapsIt)
{
    const std::string folder = testing_support::makeTemporaryFolder("edges");
    testing_support::writeFile(folder + "/edges.ics",
        calendar(event("before", { "DTSTART:20170307T080000Z", "DTEND:20170307T100000Z", "SUMMARY:Ends at the start" })
            + event("across", { "DTSTART:20170307T090000Z", "DTEND:20170307T110000Z", "SUMMARY:Across the start" })
            + event("point-start", { "DTSTART:20170307T100000Z", "SUMMARY:Instant at the start" })
            + event("point-end", { "DTSTART:20170307T120000Z", "SUMMARY:Instant at the end" })
            + event("after", { "DTSTART:20170307T120000Z", "DTEND:20170307T130000Z", "SUMMARY:Starts at the end" })));
    use({ folder });
    // The bounds are in UTC like the times in the file, so the edges meet exactly without any
    // conversion.
    const platform::Date start = at(2017, 3, 7, 10, 0, "UTC");
    const platform::Date end = at(2017, 3, 7, 12, 0, "UTC");
    EXPECT_THAT(describe(fetch(start, end), "UTC"),
        ElementsAre("2017-03-07 09:00 Across the start", "2017-03-07 10:00 Instant at the start"));
}

TEST_F(EventStoreTest, EqualStartsKeepTheOrderOfCalendarsAndFiles)
{
    const std::string folder = testing_support::makeTemporaryFolder("order");
    const std::string sameTime = "DTSTART;TZID=America/New_York:20170308T090000";
    testing_support::writeFile(folder + "/a.ics",
        calendar(event("a1", { sameTime, "SUMMARY:A first" }) + event("a2", { sameTime, "SUMMARY:A second" })));
    testing_support::writeFile(folder + "/b.ics", calendar(event("b1", { sameTime, "SUMMARY:B first" })));
    // Lists b.ics ahead of a.ics on purpose: sorting ties by path or by title would put the A
    // events first and fail. Within a.ics the order of the file decides.
    use({ folder + "/b.ics", folder + "/a.ics" });
    EXPECT_THAT(describe(fetch(at(2017, 3, 8), at(2017, 3, 9))),
        ElementsAre("2017-03-08 09:00 B first", "2017-03-08 09:00 A first", "2017-03-08 09:00 A second"));
}

TEST_F(EventStoreTest, UnknownZoneIsReadAsLocalTimeWithOneLine)
{
    const std::string folder = testing_support::makeTemporaryFolder("zone");
    testing_support::writeFile(folder + "/mars.ics",
        calendar(event("mars", { "DTSTART;TZID=Mars/Olympus_Mons:20170308T100000", "SUMMARY:Landing" })));
    use({ folder });
    testing::internal::CaptureStderr();
    auto events = fetch(at(2017, 3, 8), at(2017, 3, 9));
    const auto lines = storeLines(testing::internal::GetCapturedStderr());
    // The clock reading is kept: 10:00 stays 10:00 for the user. Taken as UTC it would show as
    // 05:00.
    EXPECT_THAT(describe(events), ElementsAre("2017-03-08 10:00 Landing"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("unknown time zone"), std::string::npos) << lines[0];
}

// A yearly rule can still name every minute of the year; libical would work out and keep every one of
// those changes since 1601, which takes all the memory there is.
TEST_F(EventStoreTest, AYearlyZoneRuleThatChangesTooOftenIsRefused)
{
    // Builds a zone with two observances from the two rules given: toWinter switches from UTC+2 to
    // UTC+1, toSummer switches back. Both start in 1601, so a rule applies to some four centuries
    // before the event.
    auto zone = [](const std::string& tzid, const std::string& toWinter, const std::string& toSummer) {
        return "BEGIN:VTIMEZONE\r\nTZID:" + tzid + "\r\nBEGIN:STANDARD\r\nDTSTART:16010101T030000\r\nRRULE:" + toWinter
            + "\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\nBEGIN:DAYLIGHT\r\n"
              "DTSTART:16010101T020000\r\nRRULE:"
            + toSummer + "\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n";
    };
    // Joins count numbers from first upward with commas: range(24) gives 0 to 23 for the hours,
    // range(12, 1) gives 1 to 12 for the months.
    auto range = [](int count, int first = 0) {
        std::string values;
        for (int value = first; value < first + count; ++value)
            values += (values.empty() ? "" : ",") + std::to_string(value);
        return values;
    };
    const std::string everyDay = "MO,TU,WE,TH,FR,SA,SU";
    const std::string folder = testing_support::makeTemporaryFolder("zones");
    // The Minutes zone would change 24 × 60 × 365 = 525,600 times in a common year. Months changes
    // once a month by each rule and is refused as well; Office, with one change a year by each
    // rule, has to stay usable.
    testing_support::writeFile(folder + "/zones.ics",
        calendar(zone("Minutes", "FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU",
                     "FREQ=YEARLY;BYDAY=" + everyDay + ";BYHOUR=" + range(24) + ";BYMINUTE=" + range(60))
            + zone("Months", "FREQ=YEARLY;BYMONTH=" + range(12, 1) + ";BYMONTHDAY=1",
                "FREQ=YEARLY;BYMONTH=" + range(12, 1) + ";BYMONTHDAY=15")
            + zone("Office", "FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU", "FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU")
            + event("a", { "DTSTART;TZID=Minutes:20170308T100000", "SUMMARY:Minutes" })
            + event("b", { "DTSTART;TZID=Months:20170308T110000", "SUMMARY:Months" })
            + event("c", { "DTSTART;TZID=Office:20170308T120000", "SUMMARY:Office" })));
    use({ folder });
    testing::internal::CaptureStderr();
    auto events = fetch(at(2017, 3, 8), at(2017, 3, 9));
    const auto lines = storeLines(testing::internal::GetCapturedStderr());
    // The refused zones' times are local times; the yearly one is in force (winter: UTC+1, 06:00 in New York).
    EXPECT_THAT(describe(events),
        ElementsAre("2017-03-08 06:00 Office", "2017-03-08 10:00 Minutes", "2017-03-08 11:00 Months"));
    // All faults of a file share one line with counts: the two parts are the refused zones, the
    // two times are the events that name them.
    EXPECT_THAT(lines,
        ElementsAre("velmora: calendar " + folder
            + "/zones.ics: 2 damaged parts skipped, 2 times in unknown time zones read as local time"));
}

// libical builds and frees nested components recursively: a file of a few million nested parts (still
// under the size limit) would end the process. No real calendar nests more than a few levels.
TEST_F(EventStoreTest, DeeplyNestedPartIsSkippedWithOneLine)
{
    std::string nested;
    for (int i = 0; i < 100; ++i)
        nested += "BEGIN:VALARM\r\n";
    // Closes all 100 levels again, so the depth is the only thing wrong with this part.
    for (int i = 0; i < 100; ++i)
        nested += "END:VALARM\r\n";
    const std::string folder = testing_support::makeTemporaryFolder("nested");
    // The property after the nested part still belongs to the deep event. Skipping therefore has
    // to run to that event's own END and pick up again at the next one.
    testing_support::writeFile(folder + "/nested.ics",
        calendar(event("deep", { "DTSTART:20170308T150000Z", "SUMMARY:Deep", nested + "X-AFTER:1" })
            + event("flat", { "DTSTART:20170308T160000Z", "SUMMARY:Flat" })));
    use({ folder });
    testing::internal::CaptureStderr();
    auto events = fetch(at(2017, 3, 8), at(2017, 3, 9));
    const auto lines = storeLines(testing::internal::GetCapturedStderr());
    // The whole deep event is gone, not just its alarms: 15:00 UTC would have shown as 10:00. The
    // flat one at 16:00 UTC is 11:00 in New York.
    EXPECT_THAT(describe(events), ElementsAre("2017-03-08 11:00 Flat"));
    EXPECT_THAT(lines, ElementsAre("velmora: calendar " + folder + "/nested.ics: a damaged part skipped"));
}

// An END with parameters, or folded over two lines, is still an END to libical; one that names nothing
// open would end the event early, and libical would complain on standard error about the real END.
TEST_F(EventStoreTest, BeginAndEndAreReadAsLibicalReadsThem)
{
    const std::string folder = testing_support::makeTemporaryFolder("ends");
    // The first event meets an END for NOTHING and a bare END before its title, and both have to
    // be passed over for the title to count. Its real END is folded: a line break followed by a
    // space is dropped, so "E" and " ND:VEVENT" join to END:VEVENT. The second event closes with
    // an END that has a parameter.
    testing_support::writeFile(folder + "/ends.ics",
        "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:a\r\nDTSTART:20170308T150000Z\r\nEND;X=1:NOTHING\r\nEND\r\n"
        "SUMMARY:Whole\r\nE\r\n ND:VEVENT\r\nBEGIN:VEVENT\r\nUID:b\r\nDTSTART:20170308T160000Z\r\n"
        "SUMMARY:Next\r\nEND;X=1:VEVENT\r\nEND:VCALENDAR\r\n");
    use({ folder });
    testing::internal::CaptureStderr();
    auto events = fetch(at(2017, 3, 8), at(2017, 3, 9));
    // Compares all of standard error, not just the store's lines, so a complaint from libical
    // would fail the test too.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_THAT(describe(events), ElementsAre("2017-03-08 10:00 Whole", "2017-03-08 11:00 Next"));
}

// libical walks a zone's observance rules itself; a rule finer than yearly would keep it busy for hours.
TEST_F(EventStoreTest, ZoneWithAnImpossibleObservanceIsNotUsed)
{
    const std::string folder = testing_support::makeTemporaryFolder("zone-rule");
    testing_support::writeFile(folder + "/zone.ics",
        calendar("BEGIN:VTIMEZONE\r\nTZID:America/New_York\r\nBEGIN:STANDARD\r\nDTSTART:20071104T020000\r\n"
                 "RRULE:FREQ=SECONDLY;BYDAY=MO\r\nTZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nEND:STANDARD\r\n"
                 "END:VTIMEZONE\r\n"
            + event("a", { "DTSTART;TZID=America/New_York:20170308T100000", "SUMMARY:In the system's zone" })));
    use({ folder });
    testing::internal::CaptureStderr();
    auto events = fetch(at(2017, 3, 8), at(2017, 3, 9));
    // This line is what proves the system's zone was found. The described time would be 10:00 as
    // local time too, but a zone that could not be found would add a note on unknown time zones
    // here.
    EXPECT_THAT(storeLines(testing::internal::GetCapturedStderr()),
        ElementsAre("velmora: calendar " + folder + "/zone.ics: a damaged part skipped"));
    EXPECT_THAT(describe(events), ElementsAre("2017-03-08 10:00 In the system's zone"));
}

// The same folder and window give three events in the vdir test, so an empty result here comes
// from the refused access and not from a lack of events.
TEST_F(EventStoreTest, NothingIsReadWithoutAccess)
{
    use({ fixture("vdir") });
    // Has to come before the fetch, and stops the test if it does not give false, as the empty
    // result would then prove nothing.
    ASSERT_FALSE(platform::CalendarAccessRecord::record(false));
    EXPECT_TRUE(fetch(at(2017, 3, 7), at(2017, 3, 14)).empty());
}

} // namespace

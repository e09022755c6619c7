// Recurring events: every kind of rule against a full expansion, overrides, exceptions, and rules or dates
// that would make a careless expansion hang or crash.
#include "EventStoreTestSupport.h"
#include <support/EventStoreFixture.h>
#include <support/TestEnvironment.h>

#include <platform/eventstore/EventStore.h>
#include <platform/time/TimeZone.h>

#include <libical/ical.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QTimeZone>

#include <map>

using namespace event_store_test;
using platform::EventStore;
using testing::ElementsAre;

namespace {

class EventStoreRecurrenceTest : public testing_support::EventStoreFixture {
protected:
    void SetUp() override
    {
        EventStoreFixture::SetUp();
        EventStore::overrideCalendarPaths(std::vector { folder });
    }
    void TearDown() override
    {
        EventStoreFixture::TearDown();
        platform::TimeZone::overrideCurrentTimeZone(std::nullopt);
    }
    // As between two openings of the menu, the change is seen before the next fetch.
    void write(const std::string& name, const std::string& text)
    {
        testing_support::writeFile(folder + "/" + name, text);
        QCoreApplication::processEvents();
    }
};

struct Window {
    platform::Date start;
    platform::Date end;
};

// The windows every rule is checked in: near DTSTART, across a year's end and a leap day, across both
// changes of daylight time, and one longer than what the store expands at once.
std::vector<Window> windows()
{
    return { { at(2010, 1, 1), at(2010, 1, 15) }, { at(2017, 3, 7, 9, 45), at(2017, 3, 14) },
        { at(2019, 12, 26), at(2020, 1, 5) }, { at(2024, 2, 25), at(2024, 3, 3) },
        { at(2031, 10, 30), at(2031, 11, 6) }, { at(2027, 1, 1), at(2027, 3, 15) } };
}

// A reading of New York's clocks as an instant: a reading that occurs twice means the first, one that
// is skipped is read with the offset before the gap (as Qt does too).
double newYorkInstant(const icaltimetype& time)
{
    const QDateTime local(QDate(time.year, time.month, time.day),
        time.is_date ? QTime(0, 0) : QTime(time.hour, time.minute, time.second), QTimeZone("America/New_York"));
    return static_cast<double>(local.toSecsSinceEpoch());
}

// The occurrences that libical's iterator gives when it walks the rule from DTSTART to the last window's
// end, and DTSTART itself, which always counts as the first occurrence; by window, those that overlap it.
// inUtc: the rule is walked from DTSTART in UTC (rules finer than a day keep their pace in absolute time).
std::map<std::size_t, std::vector<double>> fullExpansion(
    const std::string& rule, const char* dtstart, bool inUtc, double duration, const std::vector<Window>& windows)
{
    icaltimetype start = icaltime_from_string(dtstart);
    if (inUtc) {
        start = icaltime_from_timet_with_zone(
            static_cast<time_t>(newYorkInstant(start)), 0, icaltimezone_get_utc_timezone());
    } else if (!start.is_date) {
        start.zone = icaltimezone_get_builtin_timezone("America/New_York");
    }
    auto instantOf = [&](const icaltimetype& time) {
        return inUtc ? static_cast<double>(icaltime_as_timet(time)) : newYorkInstant(time);
    };
    double last = 0;
    for (const Window& window : windows)
        last = std::max(last, unixSeconds(window.end));
    std::map<std::size_t, std::vector<double>> found;
    auto add = [&](double instant) {
        for (std::size_t i = 0; i < windows.size(); ++i) {
            const bool overlaps = duration > 0
                ? instant < unixSeconds(windows[i].end) && instant + duration > unixSeconds(windows[i].start)
                : instant >= unixSeconds(windows[i].start) && instant < unixSeconds(windows[i].end);
            if (overlaps && std::find(found[i].begin(), found[i].end(), instant) == found[i].end())
                found[i].push_back(instant);
        }
    };
    add(instantOf(start));
    icalrecur_iterator* iterator = icalrecur_iterator_new(icalrecurrencetype_from_string(rule.c_str()), start);
    for (icaltimetype next = icalrecur_iterator_next(iterator); !icaltime_is_null_time(next);
         next = icalrecur_iterator_next(iterator)) {
        const double instant = instantOf(next);
        if (instant >= last)
            break;
        add(instant);
    }
    icalrecur_iterator_free(iterator);
    for (auto& [window, starts] : found)
        std::sort(starts.begin(), starts.end());
    return found;
}

// The first starts that only one side has, for a readable failure.
std::string difference(const std::vector<double>& found, const std::vector<double>& wanted)
{
    std::string text;
    auto list = [&](const std::vector<double>& a, const std::vector<double>& b, const char* label) {
        int shown = 0;
        for (double start : a) {
            if (std::find(b.begin(), b.end(), start) == b.end() && shown++ < 3)
                text
                    += std::string(label) + local(platform::Date(start - platform::Date::referenceDateSince1970)) + " ";
        }
    };
    list(found, wanted, "extra ");
    list(wanted, found, "missing ");
    return text;
}

void expectSameAsFullExpansion(const std::vector<std::string>& rules, const std::string& dtstartProperty,
    const char* dtstart, bool inUtc, double duration,
    const std::function<void(const std::string&, const std::string&)>& write)
{
    std::string body;
    for (std::size_t i = 0; i < rules.size(); ++i)
        body += event("rule-" + std::to_string(i), { dtstartProperty, "RRULE:" + rules[i], "SUMMARY:" + rules[i] });
    write("rules.ics", calendar(body));
    const std::vector<Window> all = windows();
    for (const std::string& rule : rules) {
        const auto expected = fullExpansion(rule, dtstart, inUtc, duration, all);
        for (std::size_t i = 0; i < all.size(); ++i) {
            std::vector<double> starts;
            for (const auto& occurrence : fetch(all[i].start, all[i].end)) {
                if (occurrence->title() == rule)
                    starts.push_back(unixSeconds(occurrence->startDate()));
            }
            std::sort(starts.begin(), starts.end());
            const auto wanted = expected.contains(i) ? expected.at(i) : std::vector<double> {};
            EXPECT_EQ(starts, wanted) << rule << " in the window from " << local(all[i].start) << ": "
                                      << difference(starts, wanted);
        }
    }
}

// libical's own walk of these rules through New York's changes of daylight time loses their pace (by an
// hour at some changes); the store keeps it in absolute time, as libical does in UTC. (libical also loses
// the pace of a minutely rule whose interval does not divide the hour when BYHOUR skips hours, in UTC too.)
TEST_F(EventStoreRecurrenceTest, RulesFinerThanADayKeepTheirPaceInAbsoluteTime)
{
    auto write = [this](auto& name, auto& text) { this->write(name, text); };
    expectSameAsFullExpansion({ "FREQ=SECONDLY;INTERVAL=3601", "FREQ=MINUTELY;INTERVAL=97", "FREQ=HOURLY;INTERVAL=7" },
        "DTSTART;TZID=America/New_York:20100105T093000", "20100105T093000", true, 0, write);
    expectSameAsFullExpansion({ "FREQ=SECONDLY;INTERVAL=900;BYMINUTE=0,30", "FREQ=MINUTELY;INTERVAL=20;BYHOUR=9,10,11",
                                  "FREQ=HOURLY;INTERVAL=5;BYDAY=MO,FR", "FREQ=HOURLY;INTERVAL=3;BYMINUTE=0,20" },
        "DTSTART:20100105T143000Z", "20100105T093000", true, 0, write);
}

TEST_F(EventStoreRecurrenceTest, EveryKindOfRuleMatchesTheFullExpansionInAnyWindow)
{
    const std::vector<std::string> rules { "FREQ=DAILY", "FREQ=DAILY;INTERVAL=3", "FREQ=DAILY;BYMONTH=3,12",
        "FREQ=DAILY;BYDAY=SA,SU", "FREQ=DAILY;BYMONTHDAY=1,-1", "FREQ=DAILY;BYHOUR=9,15;BYMINUTE=0,30",
        "FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE,FR", "FREQ=WEEKLY;BYDAY=TU,TH;WKST=SU",
        "FREQ=WEEKLY;INTERVAL=3;BYMONTH=3,11", "FREQ=MONTHLY;BYMONTHDAY=7,8,29,30,31", "FREQ=MONTHLY;BYDAY=2TU",
        "FREQ=MONTHLY;BYDAY=-1FR", "FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1",
        "FREQ=MONTHLY;INTERVAL=2;BYMONTHDAY=-1", "FREQ=MONTHLY;BYDAY=FR;BYMONTHDAY=13", "FREQ=MONTHLY;INTERVAL=5",
        "FREQ=YEARLY;BYMONTH=3;BYDAY=2TU", "FREQ=YEARLY;BYYEARDAY=1,66,-1", "FREQ=YEARLY;BYWEEKNO=10,52;BYDAY=TH",
        "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29", "FREQ=YEARLY;INTERVAL=2;BYMONTH=12;BYMONTHDAY=31",
        "FREQ=YEARLY;BYWEEKNO=1;BYDAY=MO", "FREQ=WEEKLY;UNTIL=20170310T000000Z;BYDAY=MO,TH", "FREQ=DAILY;COUNT=2620",
        "FREQ=MONTHLY;COUNT=100;BYDAY=1SU,3SU" };
    expectSameAsFullExpansion(rules, "DTSTART;TZID=America/New_York:20100105T093000", "20100105T093000", false, 0,
        [this](auto& name, auto& text) { write(name, text); });
}

TEST_F(EventStoreRecurrenceTest, AllDayRulesMatchTheFullExpansion)
{
    expectSameAsFullExpansion({ "FREQ=WEEKLY;BYDAY=TU", "FREQ=MONTHLY;BYMONTHDAY=-1",
                                  "FREQ=YEARLY;BYMONTH=3;BYMONTHDAY=8", "FREQ=DAILY;INTERVAL=10" },
        "DTSTART;VALUE=DATE:20100105", "20100105", false, 86400, [this](auto& name, auto& text) { write(name, text); });
}

TEST_F(EventStoreRecurrenceTest, ThisAndFutureOverrideMovesTheRestOfTheSeries)
{
    write("series.ics",
        calendar(event("weekly",
                     { "DTSTART;TZID=America/New_York:20170206T100000", "DURATION:PT1H", "RRULE:FREQ=WEEKLY",
                         "SUMMARY:Weekly", "LOCATION:Old room" })
            + event("weekly",
                { "RECURRENCE-ID;RANGE=THISANDFUTURE;TZID=America/New_York:20170227T100000",
                    "DTSTART;TZID=America/New_York:20170228T140000", "DURATION:PT2H", "SUMMARY:Moved series",
                    "LOCATION:New room" })
            + event("weekly",
                { "RECURRENCE-ID;TZID=America/New_York:20170313T100000",
                    "DTSTART;TZID=America/New_York:20170313T160000", "SUMMARY:One changed" })));
    auto events = fetch(at(2017, 2, 20), at(2017, 3, 21));
    EXPECT_THAT(describe(events),
        ElementsAre("2017-02-20 10:00 Weekly @Old room", "2017-02-28 14:00 Moved series @New room",
            "2017-03-07 14:00 Moved series @New room", "2017-03-13 16:00 One changed"));
    for (const auto& event : events) {
        if (event->title() == "Moved series") {
            EXPECT_EQ(unixSeconds(event->endDate()) - unixSeconds(event->startDate()), 2 * 3600);
        }
    }
}

TEST_F(EventStoreRecurrenceTest, DatesAddedExcludedAndCancelled)
{
    write("dates.ics",
        calendar(event("series",
                     { "DTSTART;TZID=America/New_York:20170306T090000", "RRULE:FREQ=DAILY;COUNT=5",
                         "RDATE;TZID=America/New_York:20170312T120000", "RDATE;VALUE=PERIOD:20170313T150000Z/PT3H",
                         "EXDATE;VALUE=DATE:20170308", "SUMMARY:Series" })
            + event("series",
                { "RECURRENCE-ID;TZID=America/New_York:20170309T090000",
                    "DTSTART;TZID=America/New_York:20170309T090000", "STATUS:CANCELLED", "SUMMARY:Series" })
            + event("gone", { "DTSTART;TZID=America/New_York:20170307T120000", "STATUS:CANCELLED", "SUMMARY:Gone" })
            + event("gone-series",
                { "DTSTART;TZID=America/New_York:20170307T130000", "RRULE:FREQ=DAILY", "STATUS:CANCELLED",
                    "SUMMARY:Gone series" })));
    auto events = fetch(at(2017, 3, 6), at(2017, 3, 14));
    EXPECT_THAT(describe(events),
        ElementsAre("2017-03-06 09:00 Series", "2017-03-07 09:00 Series", "2017-03-10 09:00 Series",
            "2017-03-12 12:00 Series", "2017-03-13 11:00 Series"));
    EXPECT_EQ(unixSeconds(events.back()->endDate()) - unixSeconds(events.back()->startDate()), 3 * 3600);
}

TEST_F(EventStoreRecurrenceTest, RulesThatWouldRunAwayEndAndSayItOnce)
{
    write("huge.ics",
        calendar(event("huge",
                     { "DTSTART;TZID=America/New_York:20170101T080000", "RRULE:FREQ=DAILY;COUNT=2147483647",
                         "SUMMARY:Huge count" })
            + event("never",
                { "DTSTART;TZID=America/New_York:20170307T070000", "RRULE:FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=30",
                    "SUMMARY:Never again" })
            + event("dense",
                { "DTSTART;TZID=America/New_York:20170307T060000", "RRULE:FREQ=SECONDLY;BYDAY=MO", "SUMMARY:Dense" })));
    testing::internal::CaptureStderr();
    auto early = fetch(at(2017, 3, 7), at(2017, 3, 8));
    auto late = fetch(at(2044, 6, 1), at(2044, 6, 3));
    const auto lines = storeLines(testing::internal::GetCapturedStderr());
    // The impossible and the too dense rule leave their first occurrence; the huge count ends after its
    // limit (some 27 years of days).
    EXPECT_THAT(describe(early),
        ElementsAre("2017-03-07 06:00 Dense", "2017-03-07 07:00 Never again", "2017-03-07 08:00 Huge count"));
    EXPECT_TRUE(late.empty());
    EXPECT_EQ(lines,
        std::vector<std::string> { "velmora: calendar " + folder
            + "/huge.ics: 2 repeat rules that cannot be expanded left out, a repeat rule ended after 10000 "
              "occurrences" });
}

// Weekdays at places no month has, or that meet none of the rule's month days, or with a place in a rule
// neither monthly nor yearly, set positions past the set, and only leap months: libical looks for each for a
// second or more before it finds nothing. They are refused, and their
// neighbours that can happen are kept.
TEST_F(EventStoreRecurrenceTest, RulesWhosePartsNeverMeetAreRefusedAtOnce)
{
    const std::pair<const char*, const char*> refused[] = {
        { "sixth", "FREQ=MONTHLY;BYDAY=6MO" },
        { "ninth-last", "FREQ=YEARLY;BYMONTH=10;BYDAY=-9SU" },
        { "first-on-20th", "FREQ=MONTHLY;BYDAY=1MO;BYMONTHDAY=20" },
        { "sixth-monday-set", "FREQ=MONTHLY;BYDAY=MO;BYSETPOS=6" },
        { "daily-last-sunday", "FREQ=DAILY;BYDAY=-1SU" },
        { "hourly-last-sunday", "FREQ=HOURLY;BYDAY=-1SU" },
        { "fifty-fourth", "FREQ=YEARLY;BYDAY=54MO" },
        { "first-of-year-on-31st", "FREQ=YEARLY;BYDAY=1MO;BYMONTHDAY=31" },
        { "leap-month-daily", "FREQ=DAILY;COUNT=5;BYMONTH=1L" },
        { "leap-month-yearly", "FREQ=YEARLY;BYMONTH=2L" },
    };
    const std::pair<const char*, const char*> kept[] = {
        { "Last Sunday of October", "FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU" },
        { "Fifth Wednesday", "FREQ=MONTHLY;BYDAY=5WE" },
        { "First Monday early", "FREQ=MONTHLY;BYDAY=1MO;BYMONTHDAY=1,2,3,4,5,6,7" },
        { "Tenth Monday on the 6th", "FREQ=YEARLY;BYDAY=10MO;BYMONTHDAY=6" },
        { "Last weekday", "FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1" },
    };
    std::string events;
    for (const auto& [name, rule] : refused)
        events += event(name,
            { "DTSTART;TZID=America/New_York:20170301T070000", std::string("RRULE:") + rule,
                std::string("SUMMARY:") + name });
    for (const auto& [name, rule] : kept)
        events += event(name,
            { "DTSTART;TZID=America/New_York:20170301T080000", std::string("RRULE:") + rule,
                std::string("SUMMARY:") + name });
    write("never.ics", calendar(events));
    testing::internal::CaptureStderr();
    auto march = describe(fetch(at(2017, 3, 2), at(2017, 4, 1)));
    auto october = describe(fetch(at(2017, 10, 1), at(2017, 11, 1)));
    const auto lines = storeLines(testing::internal::GetCapturedStderr());
    EXPECT_THAT(march,
        ElementsAre("2017-03-06 08:00 First Monday early", "2017-03-06 08:00 Tenth Monday on the 6th",
            "2017-03-29 08:00 Fifth Wednesday", "2017-03-31 08:00 Last weekday"));
    EXPECT_THAT(october, testing::Contains("2017-10-29 08:00 Last Sunday of October"));
    EXPECT_EQ(lines,
        std::vector<std::string> {
            "velmora: calendar " + folder + "/never.ics: 10 repeat rules that cannot be expanded left out" });
}

// Only the occurrence whose reading the zone skips moves (by the gap's length); the next ones keep their
// reading, and so do their reminders. The user's own zone changes none of it, nor does the window asked for.
TEST_F(EventStoreRecurrenceTest, OnlyTheOccurrenceInADaylightGapMoves)
{
    struct Case {
        const char* zone;
        const char* dtstart;
        const char* rule;
        std::vector<std::string> startsInUtc;
    };
    const std::vector<Case> cases {
        { "Europe/Berlin", "20240330T023000", "FREQ=DAILY;COUNT=4",
            { "2024-03-30 01:30", "2024-03-31 01:30", "2024-04-01 00:30", "2024-04-02 00:30" } },
        { "Europe/Berlin", "20240324T023000", "FREQ=WEEKLY;COUNT=3",
            { "2024-03-24 01:30", "2024-03-31 01:30", "2024-04-07 00:30" } },
        { "America/New_York", "20240309T023000", "FREQ=DAILY;COUNT=4",
            { "2024-03-09 07:30", "2024-03-10 07:30", "2024-03-11 06:30", "2024-03-12 06:30" } },
        { "America/New_York", "20240303T023000", "FREQ=WEEKLY;COUNT=3",
            { "2024-03-03 07:30", "2024-03-10 07:30", "2024-03-17 06:30" } },
    };
    for (const char* userZone : { "UTC", "Europe/Berlin", "America/New_York", "Asia/Tokyo" }) {
        platform::TimeZone::overrideCurrentTimeZone(std::string(userZone));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(userZone) + ": " + c.zone + " " + c.rule);
            write("gap.ics",
                calendar(event("gap",
                    { std::string("DTSTART;TZID=") + c.zone + ":" + c.dtstart, "DURATION:PT1H",
                        std::string("RRULE:") + c.rule, "SUMMARY:Gap",
                        "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Gap\r\nTRIGGER:-PT15M\r\nEND:VALARM" })));
            std::vector<std::string> expected;
            for (const std::string& start : c.startsInUtc)
                expected.push_back(start + " Gap");
            const auto month = fetch(at(2024, 3, 1, 0, 0, "UTC"), at(2024, 4, 15, 0, 0, "UTC"));
            EXPECT_EQ(describe(month, "UTC"), expected);
            for (const auto& occurrence : month) {
                ASSERT_EQ(occurrence->alarms().size(), 1u);
                EXPECT_EQ(occurrence->alarms()[0].fireDate(occurrence->startDate(), occurrence->endDate()),
                    occurrence->startDate().dateByAddingTimeInterval(-15 * 60));
            }
            // Each occurrence alone, as one day of the menu asks for it.
            for (const std::string& line : expected) {
                const auto start
                    = QDateTime::fromString(QString::fromStdString(line.substr(0, 16)), "yyyy-MM-dd HH:mm");
                const platform::Date instant = at(start.date().year(), start.date().month(), start.date().day(),
                    start.time().hour(), start.time().minute(), "UTC");
                EXPECT_EQ(describe(fetch(instant.dateByAddingTimeInterval(-6 * 3600),
                                       instant.dateByAddingTimeInterval(6 * 3600)),
                              "UTC"),
                    std::vector<std::string> { line });
            }
        }
    }
}

TEST_F(EventStoreRecurrenceTest, FirstAndLastYearsOfTheCalendar)
{
    write("years.ics",
        calendar(event("first", { "DTSTART:00010101T120000Z", "SUMMARY:First day" })
            + event("last", { "DTSTART;VALUE=DATE:99991231", "SUMMARY:Last day" })
            + event("always", { "DTSTART:00010101T060000Z", "RRULE:FREQ=DAILY", "SUMMARY:Every day since year 1" })
            + event("yearly",
                { "DTSTART;TZID=America/New_York:99980601T100000", "RRULE:FREQ=YEARLY;COUNT=5",
                    "SUMMARY:Yearly at the end" })));
    EXPECT_THAT(describe(fetch(at(1, 1, 1, 0, 0, "UTC"), at(1, 1, 2, 0, 0, "UTC")), "UTC"),
        ElementsAre("0001-01-01 06:00 Every day since year 1", "0001-01-01 12:00 First day"));
    EXPECT_EQ(fetch(at(2017, 3, 7), at(2017, 3, 14)).size(), 7u);
    // Whatever libical makes of a rule near year 9999, the last day itself is there.
    auto last = describe(fetch(at(9999, 12, 30), at(9999, 12, 31, 23, 59)));
    EXPECT_THAT(last, testing::Contains("9999-12-31 00:00 Last day (all day)"));
}

} // namespace

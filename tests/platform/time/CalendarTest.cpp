/*
 * Checks the calendar's arithmetic against fixed dates: fields to instants and back, month
 * lengths, comparison, today and tomorrow, names, and steps of days or months. The fixture sets
 * the locale to en_US and the zone to New York before each test, and the calendar it holds follows
 * later changes of either. Its date helper therefore reads a year in whatever calendar the current
 * locale names, so tests that switch locale must build their dates at the right moment. Expected
 * values are mostly built with the same helpers, while a few instants in seconds since 1970 tie
 * them to real time.
 */
#include <platform/core/Locale.h>
#include <platform/time/Calendar.h>
#include <platform/time/TimeZone.h>

#include <support/FakeClock.h>

#include <gtest/gtest.h>

namespace {

using platform::Calendar;
using platform::CalendarUnit;
using platform::ComparisonResult;
using platform::Date;
using platform::DateComponents;
using platform::Locale;
using platform::Range;
using platform::TimeZone;

constexpr auto dateUnits = CalendarUnit::Year | CalendarUnit::Month | CalendarUnit::Day | CalendarUnit::Weekday;
// A request returns just the fields whose flags are set, so comparing with a full set of expected
// fields needs all of these flags.
constexpr auto allUnits = dateUnits | CalendarUnit::Hour | CalendarUnit::Minute | CalendarUnit::Second;

class CalendarTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The overrides apply beyond this object, and make the results independent of the settings
        // of the machine that runs the tests.
        Locale::overrideCurrentLocale("en_US");
        TimeZone::overrideCurrentTimeZone("America/New_York");
        calendar = Calendar::autoupdatingCurrentCalendar();
    }
    void TearDown() override
    {
        // Dropping the overrides keeps a locale or zone changed in one test from reaching the
        // next.
        Locale::overrideCurrentLocale(std::nullopt);
        TimeZone::overrideCurrentTimeZone(std::nullopt);
    }
    // Goes through dateFromComponents, so it depends on the locale and zone in force at the call.
    // If no date results, value() throws and the test fails there.
    Date date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) const
    {
        return calendar
            ->dateFromComponents(
                { .year = year, .month = month, .day = day, .hour = hour, .minute = minute, .second = second })
            .value();
    }
    // Asks for three fields only, so that the result can equal a value built from a year, month
    // and day: a weekday or an hour would make them differ.
    DateComponents ymd(Date d) const
    {
        return calendar->components(CalendarUnit::Year | CalendarUnit::Month | CalendarUnit::Day, d);
    }
    // Keeps the numbers just as given, without resolving them, so that month 0 or day 32 can be
    // passed on to the calendar.
    static DateComponents ymd(int year, int month, int day) { return { .year = year, .month = month, .day = day }; }

    std::shared_ptr<Calendar> calendar;
    testing_support::ClockGuard clockGuard;
};

TEST_F(CalendarTest, DateFromComponentsIsTheLocalWallTimeOfTheZone)
{
    // 2017-01-01 00:00 in New York is 05:00 UTC.
    EXPECT_EQ(date(2017, 1, 1), Date::dateWithTimeIntervalSince1970(1483246800));
    // Summer time: 2016-10-15 14:05:09 EDT is 18:05:09 UTC.
    EXPECT_EQ(date(2016, 10, 15, 14, 5, 9), Date::dateWithTimeIntervalSince1970(1476554709));
}

TEST_F(CalendarTest, ComponentsOfAGregorianDate)
{
    Date saturday = date(2017, 1, 7, 14, 5, 9);
    // Weekdays count from 1 for Sunday, so Saturday is 7. It happens to equal the day of the month
    // here, and the table below tells the two apart.
    DateComponents expected { .year = 2017, .month = 1, .day = 7, .hour = 14, .minute = 5, .second = 9, .weekday = 7 };
    EXPECT_EQ(calendar->components(allUnits, saturday), expected);
    // Fields that were not asked for hold no value.
    EXPECT_EQ(calendar->components(CalendarUnit::Month | CalendarUnit::Weekday, saturday),
        (DateComponents { .month = 1, .weekday = 7 }));

    const std::pair<Date, int> weekdays[] = {
        { date(2017, 1, 1), 1 }, // Sunday
        { date(2016, 10, 1), 7 }, // Saturday
        { date(2016, 8, 1), 2 }, // Monday
        { date(2016, 1, 1), 6 }, // Friday
    };
    for (const auto& [day, weekday] : weekdays)
        EXPECT_EQ(calendar->component(CalendarUnit::Weekday, day), weekday);
    EXPECT_EQ(calendar->component(CalendarUnit::Day, saturday), 7);
    EXPECT_EQ(calendar->component(CalendarUnit::Year, saturday), 2017);
}

TEST_F(CalendarTest, DateFromComponentsResolvesOutOfRangeValuesLeniently)
{
    struct Case {
        DateComponents given;
        DateComponents expected;
    };
    // Excess carries over instead of being cut off. February 2017 has 28 days, so its day 31 is 3
    // March; in 2016 it has 29, which gives 2 March. Month 0 and day 0 step back to the last one
    // of the year or month before.
    const Case cases[] = {
        { ymd(2017, 0, 15), ymd(2016, 12, 15) },
        { ymd(2016, 13, 15), ymd(2017, 1, 15) },
        // A month step from 31 January, or back from 31 March.
        { ymd(2017, 2, 31), ymd(2017, 3, 3) },
        { ymd(2016, 2, 31), ymd(2016, 3, 2) },
        { ymd(2016, 12, 32), ymd(2017, 1, 1) },
        { ymd(2017, 1, 0), ymd(2016, 12, 31) },
    };
    for (const auto& c : cases) {
        auto resolved = calendar->dateFromComponents(c.given);
        ASSERT_TRUE(resolved);
        EXPECT_EQ(ymd(*resolved), c.expected) << *c.given.year << "-" << *c.given.month << "-" << *c.given.day;
    }
}

TEST_F(CalendarTest, MissingTimeFieldsAreMidnight)
{
    auto resolved = calendar->dateFromComponents(ymd(2016, 10, 15));
    ASSERT_TRUE(resolved);
    // Reads the fields back from the resolved instant, so the zeros are the local time in New York
    // and not that of UTC.
    auto c = calendar->components(allUnits, *resolved);
    EXPECT_EQ(c.hour, 0);
    EXPECT_EQ(c.minute, 0);
    EXPECT_EQ(c.second, 0);
    EXPECT_EQ(c.day, 15);
}

TEST_F(CalendarTest, TheDaysOfAMonth)
{
    // 1900 and 2000 cover the century rule: a year divisible by 100 is a leap year only if 400
    // divides it too.
    const std::pair<Date, std::size_t> months[] = {
        { date(2016, 2, 10), 29 },
        { date(2015, 2, 10), 28 },
        { date(1900, 2, 10), 28 },
        { date(2000, 2, 10), 29 },
        { date(2016, 9, 30), 30 },
        { date(2017, 1, 31), 31 },
    };
    // A range is a first value and a count, so February 2016 is { 1, 29 }: days start at 1, and
    // the second number is the length.
    for (const auto& [day, length] : months)
        EXPECT_EQ(calendar->rangeOfUnit(CalendarUnit::Day, CalendarUnit::Month, day), (Range { 1, length }));
    EXPECT_EQ(calendar->rangeOfUnit(CalendarUnit::Month, CalendarUnit::Year, date(2016, 5, 1)), (Range { 1, 12 }));
    // This pair of units gets no range, and the caller learns it from the location, not from an
    // empty length.
    EXPECT_EQ(calendar->rangeOfUnit(CalendarUnit::Day, CalendarUnit::Year, date(2016, 5, 1)).location, Range::notFound);
}

TEST_F(CalendarTest, MonthGranularityComparesYearAndMonth)
{
    struct Case {
        Date a, b;
        ComparisonResult expected;
    };
    // Days and times within a month do not count, but the year does: October 2016 comes before
    // October 2017 although the month number is the same.
    const Case cases[] = {
        { date(2016, 10, 1), date(2016, 10, 31, 23, 59, 59), ComparisonResult::Same },
        { date(2016, 10, 31, 23, 59, 59), date(2016, 11, 1), ComparisonResult::Ascending },
        { date(2016, 11, 1), date(2016, 10, 31), ComparisonResult::Descending },
        { date(2016, 10, 15), date(2017, 10, 15), ComparisonResult::Ascending },
        { date(2016, 12, 31), date(2017, 1, 1), ComparisonResult::Ascending },
        // In the calendar's zone: 03:00 UTC on 1 November is still 31 October in New York.
        { Date::dateWithTimeIntervalSince1970(1477969200), date(2016, 10, 15), ComparisonResult::Same },
    };
    for (const auto& c : cases)
        EXPECT_EQ(calendar->compareDate(c.a, c.b, CalendarUnit::Month), c.expected);
    EXPECT_EQ(
        calendar->compareDate(date(2016, 10, 15), date(2016, 10, 16), CalendarUnit::Day), ComparisonResult::Ascending);
}

TEST_F(CalendarTest, TodayAndTomorrowFollowTheClock)
{
    // Half an hour before midnight, a rule based on elapsed time would go wrong both ways:
    // 23:59:59 on the 14th is less than 24 hours ago and yet not today, and 23:59:59 on the 16th
    // is more than 24 hours ahead and still tomorrow.
    testing_support::FakeClock::install(date(2016, 10, 15, 23, 30).timeIntervalSinceReferenceDate());
    EXPECT_TRUE(calendar->isDateInToday(date(2016, 10, 15)));
    EXPECT_TRUE(calendar->isDateInToday(date(2016, 10, 15, 23, 59, 59)));
    EXPECT_FALSE(calendar->isDateInToday(date(2016, 10, 16)));
    EXPECT_FALSE(calendar->isDateInToday(date(2016, 10, 14, 23, 59, 59)));
    EXPECT_TRUE(calendar->isDateInTomorrow(date(2016, 10, 16, 0, 0, 0)));
    EXPECT_TRUE(calendar->isDateInTomorrow(date(2016, 10, 16, 23, 59, 59)));
    EXPECT_FALSE(calendar->isDateInTomorrow(date(2016, 10, 15, 23, 59)));
    EXPECT_FALSE(calendar->isDateInTomorrow(date(2016, 10, 17)));
    EXPECT_TRUE(calendar->isDateInSameDayAsDate(date(2016, 10, 3, 1), date(2016, 10, 3, 22)));
    // Both are the 3rd at one o'clock, so the month must be compared as well as the day number.
    EXPECT_FALSE(calendar->isDateInSameDayAsDate(date(2016, 10, 3, 1), date(2016, 11, 3, 1)));

    // 6 November 2016 lasts 25 hours in New York: tomorrow is a calendar day later, not 24 hours.
    testing_support::FakeClock::install(date(2016, 11, 6, 0, 30).timeIntervalSinceReferenceDate());
    // 23:30 is exactly 24 hours after 00:30 on this day, because the clocks go back in between.
    // Adding 24 hours to now would still land on the 6th.
    EXPECT_FALSE(calendar->isDateInTomorrow(date(2016, 11, 6, 23, 30)));
    EXPECT_TRUE(calendar->isDateInTomorrow(date(2016, 11, 7, 0, 10)));
}

TEST_F(CalendarTest, NamesComeFromTheLocale)
{
    EXPECT_EQ(calendar->shortMonthSymbols(),
        (std::vector<std::string> {
            "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" }));
    EXPECT_EQ(calendar->weekdaySymbols(),
        (std::vector<std::string> { "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday" }));
    EXPECT_EQ(calendar->veryShortWeekdaySymbols(), (std::vector<std::string> { "S", "M", "T", "W", "T", "F", "S" }));

    // The calendar is not fetched again, so it must look up the names at the call. The lists still
    // begin with January and Sunday, although a German week starts on Monday; a weekday number
    // less one is its index.
    Locale::overrideCurrentLocale("de_DE");
    EXPECT_EQ(calendar->shortMonthSymbols().at(2), "März");
    EXPECT_EQ(calendar->weekdaySymbols().at(0), "Sonntag");
    EXPECT_EQ(calendar->veryShortWeekdaySymbols(), (std::vector<std::string> { "S", "M", "D", "M", "D", "F", "S" }));
}

TEST_F(CalendarTest, TheAutoupdatingCalendarFollowsLocaleAndZoneTheSnapshotDoesNot)
{
    // Must be taken before the overrides change below, since it keeps the locale and zone of this
    // moment.
    auto snapshot = Calendar::currentCalendar();
    // 03:00 UTC on 1 January 2017: New Year's Eve in New York, New Year's Day in Berlin.
    Date instant = Date::dateWithTimeIntervalSince1970(1483239600);
    EXPECT_EQ(calendar->component(CalendarUnit::Day, instant), 31);

    Locale::overrideCurrentLocale("fr_FR");
    TimeZone::overrideCurrentTimeZone("Europe/Berlin");
    EXPECT_EQ(calendar->component(CalendarUnit::Day, instant), 1);
    EXPECT_EQ(calendar->shortMonthSymbols().at(0), "janv.");
    EXPECT_EQ(snapshot->component(CalendarUnit::Day, instant), 31);
    EXPECT_EQ(snapshot->shortMonthSymbols().at(0), "Jan");
    // A current calendar asked for now takes the new zone, so the snapshot's old answer belongs to
    // that object alone.
    EXPECT_EQ(Calendar::currentCalendar()->component(CalendarUnit::Day, instant), 1);
}

// Days and months on from a date, to the start of the day reached: across a month's end, a year's, and in
// the Japanese calendar across the change of era, whose year would otherwise count in the current era.
TEST_F(CalendarTest, StartOfDayByAddingDaysOrMonths)
{
    // The locale applies to the addition alone; from and expected are Gregorian dates. In the
    // Japanese calendar 30 April 2019 lies in year 31 of one era and 1 May in year 1 of the next,
    // so carrying 31 over would miss the date by decades.
    struct Case {
        const char* locale;
        CalendarUnit unit;
        int value;
        DateComponents from;
        DateComponents expected;
    } cases[] = {
        { "en_US", CalendarUnit::Day, 0, ymd(2017, 3, 7), ymd(2017, 3, 7) },
        { "en_US", CalendarUnit::Day, 1, ymd(2016, 12, 31), ymd(2017, 1, 1) },
        { "en_US", CalendarUnit::Day, 7, ymd(2017, 2, 25), ymd(2017, 3, 4) },
        { "en_US", CalendarUnit::Month, -1, ymd(2017, 1, 15), ymd(2016, 12, 15) },
        // A day past the month's end carries into the next month.
        { "en_US", CalendarUnit::Month, 1, ymd(2017, 1, 31), ymd(2017, 3, 3) },
        { "ja_JP@calendar=japanese", CalendarUnit::Day, 1, ymd(2019, 4, 30), ymd(2019, 5, 1) },
        { "ja_JP@calendar=japanese", CalendarUnit::Month, 1, ymd(2019, 4, 15), ymd(2019, 5, 15) },
        { "ja_JP@calendar=japanese", CalendarUnit::Month, -1, ymd(2019, 5, 15), ymd(2019, 4, 15) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.value));
        // Built while en_US is in force, since 2019 would mean another year in the Japanese
        // calendar. The time of 15:30 shows that the result is moved to the start of the day.
        const Date from = date(*c.from.year, *c.from.month, *c.from.day, 15, 30);
        Locale::overrideCurrentLocale(c.locale);
        auto reached = calendar->startOfDayByAdding(c.unit, c.value, from);
        // Has to come before the checks: the expected date is built as Gregorian, and a failed
        // ASSERT_TRUE leaves the test at once.
        Locale::overrideCurrentLocale("en_US");
        ASSERT_TRUE(reached);
        EXPECT_EQ(*reached, date(*c.expected.year, *c.expected.month, *c.expected.day));
    }
}

TEST_F(CalendarTest, ALocaleMayNameItsCalendar)
{
    Locale::overrideCurrentLocale("th_TH@calendar=buddhist");
    // Year 2560 is read as Buddhist, 543 ahead of the Gregorian count, so it is 2017. The same
    // instant read after the switch to en_US shows that only the numbering differs.
    Date day = date(2560, 1, 7);
    EXPECT_EQ(calendar->component(CalendarUnit::Year, day), 2560);
    Locale::overrideCurrentLocale("en_US");
    EXPECT_EQ(ymd(day), ymd(2017, 1, 7));
}

} // namespace

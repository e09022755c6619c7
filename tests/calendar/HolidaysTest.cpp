// The public holidays: the data the build made, against python3-holidays itself (ExpectedHolidays.inc), and
// how the calendar and the events list show them.
#include <calendar/CalendarView.h>
#include <calendar/Holidays.h>
#include <events/UpcomingEventsView.h>
#include <settings/PreferenceKeys.h>

#include <platform/core/Locale.h>
#include <platform/time/HolidayCalendar.h>
#include <platform/time/TimeZone.h>
#include <platform/ui/MenuStyle.h>

#include <support/CalendarsRead.h>
#include <support/StoreFixture.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

using namespace platform;
using testing_support::StoreFixture;

namespace {

struct ExpectedHoliday {
    const char* region;
    int year, month, day;
    const char* name;
};

#include <ExpectedHolidays.inc>

class HolidaysTest : public StoreFixture {
protected:
    static std::vector<std::string> texts(const View& view)
    {
        std::vector<std::string> lines;
        for (const auto& subview : view.subviews()) {
            if (auto field = std::dynamic_pointer_cast<TextField>(subview))
                lines.push_back(field->stringValue());
        }
        return lines;
    }
};

bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

} // namespace

// Every day of 2024 to 2030, leap days included, for each region of the table: the data's holiday is the
// package's, and every other day is none. Iran and Saudi Arabia are not in the package: no data, no holidays.
TEST_F(HolidaysTest, TheDataAgreesWithPythonHolidays)
{
    std::map<std::tuple<std::string, int, int, int>, std::string> expected;
    for (const ExpectedHoliday& holiday : expectedHolidays)
        expected[{ holiday.region, holiday.year, holiday.month, holiday.day }] = holiday.name;
    const int lengths[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    for (const char* region : expectedRegions) {
        auto data = HolidayCalendar::calendarForRegion(region);
        ASSERT_TRUE(data) << region;
        int found = 0;
        for (int year = firstExpectedYear; year <= lastExpectedYear; ++year) {
            for (int month = 1; month <= 12; ++month) {
                const int length = lengths[month - 1] + (month == 2 && isLeap(year));
                for (int day = 1; day <= length; ++day) {
                    auto wanted = expected.find({ region, year, month, day });
                    auto holiday = data->holidayOn(year, month, day);
                    found += holiday.has_value();
                    EXPECT_EQ(holiday, wanted == expected.end() ? std::nullopt : std::optional(wanted->second))
                        << region << " " << year << "-" << month << "-" << day;
                }
            }
        }
        EXPECT_GT(found, 7 * 5) << region;
    }
    for (const char* missing : { "IR", "SA", "XX", "de", "../DE", "" })
        EXPECT_FALSE(HolidayCalendar::calendarForRegion(missing)) << missing;
    const auto regions = HolidayCalendar::knownRegions();
    EXPECT_TRUE(std::binary_search(regions.begin(), regions.end(), std::string("GB-SCT")));
}

// By local day, across the change to summer time (Easter Monday 2024 is the day after it in Berlin) and a leap
// day, whatever the zone; nothing without the preference.
TEST_F(HolidaysTest, LocalDaysFindTheirHolidaysAcrossSummerTimeAndLeapDays)
{
    Holidays holidays;
    EXPECT_FALSE(holidays.isOn());
    store()->setObject(std::string("DE-BY"), settings::holidayRegion);
    TimeZone::overrideCurrentTimeZone(std::string("Europe/Berlin"));
    auto berlin = Calendar::gregorianCalendar();
    auto start = berlin->dateFromComponents(DateComponents { .year = 2024, .month = 2, .day = 28 });
    ASSERT_TRUE(start);
    auto days = holidays.holidaysOfDays(*start, 40);
    EXPECT_EQ(days[0], std::nullopt);
    EXPECT_EQ(days[1], std::nullopt) << "29 February";
    EXPECT_EQ(days[30], std::optional<std::string>("Karfreitag")) << "29 March";
    EXPECT_EQ(days[32], std::nullopt) << "Easter Sunday, the day the clocks go forward, is no day off in Bavaria";
    EXPECT_EQ(days[33], std::optional<std::string>("Ostermontag")) << "1 April, after the clocks went forward";
    TimeZone::overrideCurrentTimeZone(std::string("Pacific/Kiritimati"));
    auto lineIslands = Calendar::gregorianCalendar();
    auto newYear = lineIslands->dateFromComponents(DateComponents { .year = 2030, .month = 1, .day = 1, .hour = 0 });
    ASSERT_TRUE(newYear);
    EXPECT_EQ(holidays.holidayOfDate(*newYear), std::optional<std::string>("Neujahr")) << "the local day, not UTC's";
    store()->setObject(std::string("Atlantis"), settings::holidayRegion);
    EXPECT_FALSE(holidays.isOn());
}

// In the grid, a holiday of the shown month in the holiday colour, and in its cell's name; today and the chosen
// day keep their own looks, the neighbouring months' days their dimmed one.
TEST_F(HolidaysTest, TheGridShowsHolidaysInTheirColourAndNames)
{
    clock->set(localTime(2026, 12, 24, 9, 0));
    store()->setObject(std::string("US"), settings::holidayRegion);
    auto view = CalendarView::initWithFrame(makeRect(5, -2, 150, 150));
    auto christmas = view->dayCellOfDate(Date(localTime(2026, 12, 25)));
    ASSERT_TRUE(christmas);
    EXPECT_EQ(christmas->textColor(), MenuStyle::holidayColor());
    EXPECT_EQ(christmas->accessibilityLabel(), std::optional<std::string>("Friday, December 25, 2026, Christmas Day"));
    auto newYear = view->dayCellOfDate(Date(localTime(2027, 1, 1)));
    ASSERT_TRUE(newYear);
    EXPECT_EQ(newYear->textColor(), MenuStyle::dimmedColor()) << "next month's";
    EXPECT_EQ(newYear->accessibilityLabel(),
        std::optional<std::string>("Friday, January 1, 2027, outside this month, New Year's Day"));
    christmas->sendAction();
    EXPECT_EQ(christmas->textColor(), Color::whiteColor()) << "chosen";
    EXPECT_NE(MenuStyle::holidayColor(), MenuStyle::highlightColor());

    clock->set(localTime(2026, 12, 25, 9, 0));
    view->menuWillOpen();
    EXPECT_EQ(christmas->textColor(), MenuStyle::highlightColor()) << "today";

    store()->removeObjectForKey(settings::holidayRegion);
    view->menuWillOpen();
    auto thanksgiving = view->dayCellOfDate(Date(localTime(2026, 11, 26)));
    view->monthBackAction(nullptr);
    thanksgiving = view->dayCellOfDate(Date(localTime(2026, 11, 26)));
    ASSERT_TRUE(thanksgiving);
    EXPECT_EQ(thanksgiving->textColor(), MenuStyle::primaryTextColor()) << "without the preference";
    EXPECT_FALSE(view->showsHolidays());
}

// A chosen day's list begins with its holiday; the upcoming list with today's and tomorrow's, events or none.
TEST_F(HolidaysTest, TheEventsListsHeadTheirDaysWithTheHoliday)
{
    std::string record = std::string(std::getenv("XDG_CONFIG_HOME")) + "/velmora/calendar-access";
    testing_support::writeFile(record, "granted");
    store()->setObject(std::vector<std::string> { testing_support::makeTemporaryFolder("none") }, "calendarPaths");
    store()->setObject(std::string("US"), settings::holidayRegion);
    clock->set(localTime(2026, 12, 24, 9, 0));
    ASSERT_TRUE(testing_support::calendarsRead());
    auto day = UpcomingEventsView::initWithFrameForDay(makeRect(5, 0, 150, 150), Date(localTime(2026, 12, 25, 0)));
    EXPECT_EQ(texts(*day), (std::vector<std::string> { "Tomorrow \u2022 12-25-26", "Christmas Day", "No events" }));
    auto upcoming = UpcomingEventsView::initWithFrame(makeRect(5, 0, 150, 150));
    EXPECT_EQ(texts(*upcoming), (std::vector<std::string> { "Tomorrow \u2022 12-25-26", "Christmas Day" }));
    clock->set(localTime(2026, 12, 31, 9, 0));
    upcoming = UpcomingEventsView::initWithFrame(makeRect(5, 0, 150, 150));
    EXPECT_EQ(texts(*upcoming), (std::vector<std::string> { "Tomorrow \u2022 1-01-27", "New Year's Day" }));
    std::remove(record.c_str());
}

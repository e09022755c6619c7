// The marks on days with events: against a month whose days were worked out by hand, switched off, and
// following the store when its events change.
#include <app/AppDelegate.h>
#include <calendar/CalendarView.h>

#include <platform/core/Application.h>
#include <platform/ui/MenuStyle.h>

#include <support/CalendarsRead.h>
#include <support/StoreFixture.h>
#include <support/Wait.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>

using namespace platform;
using testing_support::StoreFixture;

namespace {

// Without VELMORA_SOURCE_DIR the path is relative to the working directory, so the tests must then
// be started from the top of the source tree.
std::string fixture(const std::string& name)
{
    const char* source = std::getenv("VELMORA_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tests/calendar/fixtures/" + name;
}

class EventMarksTest : public StoreFixture {
protected:
    // XDG_CONFIG_HOME must already be set, since a std::string cannot be made from a null pointer.
    // The clock stands at 7 March 2017 so that a view made by a test opens on the month the
    // fixtures describe.
    void SetUp() override
    {
        StoreFixture::SetUp();
        testing_support::writeFile(std::string(std::getenv("XDG_CONFIG_HOME")) + "/velmora/calendar-access", "granted");
        clock->set(localTime(2017, 3, 7, 8, 0));
    }
    // The access record goes away again, or a later test would start with the access this one left
    // behind.
    void TearDown() override
    {
        std::remove((std::string(std::getenv("XDG_CONFIG_HOME")) + "/velmora/calendar-access").c_str());
        StoreFixture::TearDown();
    }
    // The path may be one file or a folder of them. Call this before making a view, so that the
    // events are there when the view first looks for its marks.
    void use(const std::string& path)
    {
        store()->setObject(std::vector<std::string> { path }, "calendarPaths");
        EXPECT_TRUE(testing_support::calendarsRead());
    }

    // "2017-03-09" for each marked cell, from the day the grid gives the cell.
    static std::set<std::string> markedDays(CalendarView& view)
    {
        std::set<std::string> days;
        // The loop reaches past both ends of March to cover the neighbouring months' cells too.
        // With rolled-over day numbers, 0 is 28 February and 44 is 13 April; a number that gives
        // no date or no cell is passed over. Noon keeps each date clear of midnight and of clock
        // changes.
        for (int day = -10; day < 45; ++day) {
            auto date = Calendar::currentCalendar()->dateFromComponents(
                DateComponents { 2017, 3, day, 12, 0, 0, std::nullopt });
            auto cell = date ? view.dayCellOfDate(*date) : nullptr;
            if (cell && cell->mark() == TextMark::Dot) {
                // The text comes from the date, not from the loop's number: day 35 is written as
                // 2017-04-04.
                DateComponents c = Calendar::currentCalendar()->components(CalendarView::dateUnitMask, *date);
                char text[11];
                std::snprintf(text, sizeof text, "%04d-%02d-%02d", *c.year, *c.month, *c.day);
                days.insert(text);
            }
        }
        return days;
    }
    // One date a line, in the form markedDays writes; empty lines and lines starting with # are
    // skipped. A file that cannot be opened gives an empty set.
    static std::set<std::string> expectedDays(const std::string& path)
    {
        std::set<std::string> days;
        std::ifstream file(path);
        for (std::string line; std::getline(file, line);) {
            if (!line.empty() && line[0] != '#')
                days.insert(line);
        }
        return days;
    }
};

TEST_F(EventMarksTest, MarksTheDaysWorkedOutByHand)
{
    use(fixture("march-2017.ics"));
    auto view = CalendarView::initWithFrame(makeRect(5, -2, 150, 150));
    const std::set<std::string> expected = expectedDays(fixture("march-2017.days"));
    // Checked first, because an unread list would equal the marks of a view that shows none.
    ASSERT_EQ(expected.size(), 13u);
    EXPECT_EQ(markedDays(*view), expected);
    // The mark takes the cell's own colour: dimmed in the next month's days.
    auto april = view->dayCellOfDate(Date(localTime(2017, 4, 4)));
    ASSERT_TRUE(april);
    EXPECT_EQ(april->textColor(), MenuStyle::dimmedColor());
}

TEST_F(EventMarksTest, NoMarksWhenTurnedOffOrWithoutAccess)
{
    use(fixture("march-2017.ics"));
    store()->setBool(false, "showEventMarks");
    auto view = CalendarView::initWithFrame(makeRect(5, -2, 150, 150));
    EXPECT_THAT(markedDays(*view), testing::IsEmpty());
    store()->setBool(true, "showEventMarks");
    // The same view is asked again: opening the menu makes it read the preference anew.
    view->menuWillOpen();
    EXPECT_EQ(markedDays(*view).size(), 13u);
    // A calendar switched off takes its marks along, at the next refresh.
    store()->setObject(std::vector<std::string> { fixture("march-2017.ics") }, "hiddenCalendars");
    view->menuWillOpen();
    EXPECT_THAT(markedDays(*view), testing::IsEmpty());
    store()->removeObjectForKey("hiddenCalendars");
    view->menuWillOpen();
    EXPECT_EQ(markedDays(*view).size(), 13u);

    // Both preferences show marks again by now, so only the denied access can leave the new view
    // without any.
    testing_support::writeFile(std::string(std::getenv("XDG_CONFIG_HOME")) + "/velmora/calendar-access", "denied");
    auto denied = CalendarView::initWithFrame(makeRect(5, -2, 150, 150));
    EXPECT_THAT(markedDays(*denied), testing::IsEmpty());
}

TEST_F(EventMarksTest, AChangedCalendarMovesTheMarksOfAnOpenMenu)
{
    const std::string folder = testing_support::makeTemporaryFolder("marks");
    // Each call writes the same file with the same UID, so the event moves to the new day instead
    // of a second one joining it.
    auto oneEventOn = [&](const std::string& day) {
        testing_support::writeFile(folder + "/one.ics",
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Velmora tests//EN\r\nBEGIN:VEVENT\r\nUID:one\r\n"
            "DTSTAMP:20170101T000000Z\r\nDTSTART;TZID=America/New_York:"
                + day + "T100000\r\nDURATION:PT1H\r\nSUMMARY:One\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    };
    oneEventOn("20170309");
    use(folder);
    auto delegate = std::make_shared<AppDelegate>();
    Application::sharedApplication().setDelegate(delegate);
    delegate->applicationDidFinishLaunching(Notification {});
    auto view = std::dynamic_pointer_cast<CalendarView>(delegate->calendarItem()->view()->subviews().at(0));
    ASSERT_TRUE(view);
    delegate->menu()->openOffscreen();
    // Comparing the whole set also requires that no other day is marked; in the second wait, the
    // old mark must be gone.
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return markedDays(*view) == std::set<std::string> { "2017-03-09" }; }));

    // The menu stays open: only the store's notice of the change can move the mark.
    oneEventOn("20170317");
    EXPECT_TRUE(
        testing_support::waitUntil([&] { return markedDays(*view) == std::set<std::string> { "2017-03-17" }; }));

    // The menu closes before the delegate is told of the end, and the shared application lets go
    // of the delegate last, so that later tests do not find it there.
    delegate->menu()->cancelTracking();
    delegate->applicationWillTerminate(Notification {});
    Application::sharedApplication().setDelegate(nullptr);
}

} // namespace

// A click on a day cell lists that day's events in the events item; today's cell, the today button and
// the next opening of the menu bring the upcoming events back.
#include <events/EventView.h>
#include <events/UpcomingEventsView.h>

#include <app/AppDelegate.h>
#include <calendar/CalendarView.h>

#include <platform/core/Application.h>
#include <platform/eventstore/EventStore.h>

#include <support/CalendarsRead.h>
#include <support/StoreFixture.h>
#include <support/Wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

using namespace platform;
using testing_support::StoreFixture;

namespace {

// The start is a wall time in New York, such as 20170307T090000, and the event lasts one hour from
// it. Lines end in CRLF as iCalendar demands.
std::string vevent(const std::string& uid, const std::string& start, const std::string& summary)
{
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20170301T000000Z\r\nDTSTART;TZID=America/New_York:" + start
        + "\r\nDURATION:PT1H\r\nSUMMARY:" + summary + "\r\nEND:VEVENT\r\n";
}

class DayEventsTest : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        // The access record, the calendar path and the clock are all in place before the calendars
        // are read and the delegate launches, since both work from them.
        access = std::string(std::getenv("XDG_CONFIG_HOME")) + "/velmora/calendar-access";
        testing_support::writeFile(access, "granted");
        const std::string folder = testing_support::makeTemporaryFolder("calendars");
        testing_support::writeFile(folder + "/work.ics",
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Velmora tests//EN\r\n"
                + vevent("a", "20170307T090000", "Standup") + vevent("b", "20170309T100000", "Dentist")
                + vevent("c", "20170309T083000", "Run") + vevent("d", "20170312T100000", "Brunch")
                + "END:VCALENDAR\r\n");
        store()->setObject(std::vector<std::string> { folder }, "calendarPaths");
        // One hour before Standup, so all four events still lie ahead and today's cell is the 7th.
        clock->set(localTime(2017, 3, 7, 8, 0));
        ASSERT_TRUE(testing_support::calendarsRead());
        delegate = std::make_shared<AppDelegate>();
        Application::sharedApplication().setDelegate(delegate);
        delegate->applicationDidFinishLaunching(Notification {});
        delegate->menu()->openOffscreen();
        // The open menu shows the calendars once the store has read them.
        EXPECT_TRUE(testing_support::waitUntil([] { return !EventStore::isReadingCalendars(); }));
        // The calendar view is kept for the whole test, unlike the events list, which listed()
        // looks up again each time.
        calendar = std::dynamic_pointer_cast<CalendarView>(delegate->calendarItem()->view()->subviews().at(0));
    }
    void TearDown() override
    {
        // Undoes SetUp from the inside out: the menu closes while its delegate still runs, and the
        // delegate is told to terminate before the application lets go of it.
        delegate->menu()->cancelTracking();
        delegate->applicationWillTerminate(Notification {});
        Application::sharedApplication().setDelegate(nullptr);
        std::remove(access.c_str());
        StoreFixture::TearDown();
    }
    void click(int day) { calendar->dayCellOfDate(Date(localTime(2017, 3, day)))->sendAction(); }
    // Flattens the list now in the events item to lines. Event rows get two leading spaces, so "
    // Run" is an event while a header or "No events" stands at the margin.
    std::vector<std::string> listed() const
    {
        auto list = std::dynamic_pointer_cast<UpcomingEventsView>(delegate->eventsItem()->view()->subviews().at(0));
        std::vector<std::string> lines;
        for (const auto& subview : list->subviews()) {
            if (auto row = std::dynamic_pointer_cast<EventView>(subview))
                lines.push_back("  " + row->titleField()->stringValue());
            else if (auto line = std::dynamic_pointer_cast<TextField>(subview))
                lines.push_back(line->stringValue());
        }
        return lines;
    }
    // A cell counts as selected when it has a highlight colour. The walk covers the 31 days of
    // March, so more than one selected day would show up as well.
    std::vector<int> selectedDays() const
    {
        std::vector<int> days;
        for (int day = 1; day <= 31; ++day) {
            if (calendar->dayCellOfDate(Date(localTime(2017, 3, day)))->highlightColor())
                days.push_back(day);
        }
        return days;
    }

    std::string access;
    std::shared_ptr<AppDelegate> delegate;
    std::shared_ptr<CalendarView> calendar;
};

// Rows follow the start time, not the file: Run at 8:30 precedes Dentist at 10:00 though it is
// written after it. Sunday's header ends the list without its Brunch row, for which no room is
// left.
const std::vector<std::string> upcoming { "Today \u2022 3-07-17", "  Standup", "Thursday \u2022 3-09-17", "  Run",
    "  Dentist", "Sunday \u2022 3-12-17" };

TEST_F(DayEventsTest, AClickedDayListsItsEventsUnderOneHeader)
{
    ASSERT_EQ(listed(), upcoming);
    click(9);
    EXPECT_EQ(listed(), (std::vector<std::string> { "Thursday \u2022 3-09-17", "  Run", "  Dentist" }));
    EXPECT_EQ(selectedDays(), std::vector<int> { 9 });
    auto list = std::dynamic_pointer_cast<UpcomingEventsView>(delegate->eventsItem()->view()->subviews().at(0));
    // The item's view has to take the height of the new list, or the menu would leave a gap or cut
    // rows off.
    EXPECT_EQ(delegate->eventsItem()->view()->frame().size.height, list->desiredHeight());

    // The 10th has no event in the file, so the header is followed by a line of text instead of
    // rows.
    click(10);
    EXPECT_EQ(listed(), (std::vector<std::string> { "Friday \u2022 3-10-17", "No events" }));
    EXPECT_EQ(selectedDays(), std::vector<int> { 10 });
    // The list is fetched again after the second click, so the colour is checked on the view that
    // the item holds now.
    list = std::dynamic_pointer_cast<UpcomingEventsView>(delegate->eventsItem()->view()->subviews().at(0));
    auto line = std::dynamic_pointer_cast<TextField>(list->subviews().back());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->textColor(), Color::secondaryLabelColor());
}

TEST_F(DayEventsTest, TodaysCellTheTodayButtonAndTheNextOpeningReturnToTheUpcomingEvents)
{
    // The three ways run one after the other on the same delegate, so each also shows that the one
    // before left nothing behind.
    const std::vector<std::pair<const char*, std::function<void()>>> ways {
        { "today's cell", [&] { click(7); } },
        { "the today button", [&] { calendar->todayButton()->sendAction(); } },
        { "the next opening",
            [&] {
                delegate->menu()->cancelTracking();
                delegate->menu()->openOffscreen();
            } },
    };
    for (const auto& [way, run] : ways) {
        // Selecting the 12th first gives each way something to undo; without the assertion below,
        // a click that did nothing would let all three pass.
        click(12);
        ASSERT_EQ(listed().front(), "Sunday \u2022 3-12-17") << way;
        run();
        EXPECT_EQ(listed(), upcoming) << way;
        // Going back leaves no day highlighted, not even the 7th when its own cell was the one
        // clicked.
        EXPECT_TRUE(selectedDays().empty()) << way;
    }
}

} // namespace

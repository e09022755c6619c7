/*
 * Checks the menu's list of coming events from calendar files on disk to the rows, headers and
 * menu items made of them. The tests write iCalendar text into a temporary folder named in the
 * calendarPaths preference, then either build the list directly once the store has read it, or
 * launch an AppDelegate and look at its menu. What the list holds depends on the instant, so tests
 * of its contents set the clock before they build or launch. The store reads in the background, so
 * they also wait for it before they look. A test that launches a delegate must end it with
 * terminate.
 */
#include <events/EventView.h>
#include <events/EventsScrollView.h>
#include <events/UpcomingEventsView.h>

#include <app/AppDelegate.h>
#include <settings/PreferenceKeys.h>

#include <platform/core/Application.h>
#include <platform/core/LocalizedString.h>
#include <platform/core/qt/Translations.h>
#include <platform/eventstore/EventStore.h>
#include <platform/eventstore/qt/CalendarAccessDialog.h>
#include <platform/graphics/BidiText.h>
#include <platform/graphics/Font.h>
#include <platform/ui/qt/WidgetAdoption.h>

#include <support/CalendarsRead.h>
#include <support/StoreFixture.h>
#include <support/Wait.h>
#include <support/WidgetRendering.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <array>

#include <unicode/datefmt.h>
#include <unicode/smpdtfmt.h>

using namespace platform;
using testing_support::StoreFixture;

namespace {

// One event of an hour, starting at a New York wall time such as 20170307T090000. Whatever is
// passed as extra goes in just before the closing line, so it must end with its own line break, as
// "LOCATION:Office\r\n" does.
std::string vevent(
    const std::string& uid, const std::string& start, const std::string& summary, const std::string& extra = "")
{
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20170301T000000Z\r\nDTSTART;TZID=America/New_York:" + start
        + "\r\nDURATION:PT1H\r\nSUMMARY:" + summary + "\r\n" + extra + "END:VEVENT\r\n";
}

// Days in iCalendar dates take two digits, so 7 becomes "07" while 14 stays as it is. Meant for
// numbers from 0 to 99.
std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Wraps finished events in the lines a calendar file needs around them. Lines end in CRLF, as
// iCalendar wants.
std::string calendarFile(const std::string& events)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Velmora tests//EN\r\n" + events + "END:VCALENDAR\r\n";
}

// Gives the tests a calendar folder of their own and calendar access already granted. A test of
// another answer calls setAccess again before it builds a list or launches.
class UpcomingEventsViewTest : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        folder = testing_support::makeTemporaryFolder("calendars");
        // The store is told of the folder and not of single files, so a test can write its files
        // afterwards under any name.
        store()->setObject(std::vector<std::string> { folder }, "calendarPaths");
        setAccess("granted");
    }
    void TearDown() override
    {
        // The record is removed before the base tears down, because setAccess looks up
        // XDG_CONFIG_HOME at the moment it is called.
        setAccess(nullptr);
        StoreFixture::TearDown();
    }
    // Writes the answer to the access question where the application keeps it. Null deletes the
    // record, which puts the application back to not having asked yet. XDG_CONFIG_HOME must be
    // set, as a std::string cannot be made from the null getenv would return.
    void setAccess(const char* answer)
    {
        std::string record = std::string(std::getenv("XDG_CONFIG_HOME")) + "/velmora/calendar-access";
        if (answer)
            testing_support::writeFile(record, answer);
        else
            std::remove(record.c_str());
    }
    // Writing under the same name again stands for a user editing the file.
    void write(const std::string& name, const std::string& events)
    {
        testing_support::writeFile(folder + "/" + name, calendarFile(events));
    }
    // Starts the application by calling the delegate's launch step directly, with the delegate
    // already set on the shared application. It returns without waiting for the calendars, so the
    // events come later.
    static std::shared_ptr<AppDelegate> launch()
    {
        auto delegate = std::make_shared<AppDelegate>();
        Application::sharedApplication().setDelegate(delegate);
        delegate->applicationDidFinishLaunching(Notification {});
        return delegate;
    }
    // The delegate gets its last call while the shared application still points to it, and is let
    // go only then. The caller's own pointer keeps it alive until the test ends.
    static void terminate(AppDelegate& delegate)
    {
        delegate.applicationWillTerminate(Notification {});
        Application::sharedApplication().setDelegate(nullptr);
    }
    // The store reads the calendars in the background from the first fetch on: the list is built once it
    // has read them.
    static std::shared_ptr<UpcomingEventsView> list()
    {
        // An EXPECT and not an ASSERT, since ASSERT can return only from functions without a
        // result.
        EXPECT_TRUE(testing_support::calendarsRead());
        // The frame is 150 points high and y grows upwards, so the list starts at 150 and works
        // down towards 0. The positions in the tests below are counted that way.
        return UpcomingEventsView::initWithFrame(makeRect(5, 0, 150, 150));
    }
    // Writes the list as lines that can be compared at a glance: a header as it stands, a row as
    // two spaces and then title, location and time with bars between. Other views are left out.
    static std::vector<std::string> texts(const UpcomingEventsView& view)
    {
        std::vector<std::string> lines;
        for (const auto& subview : view.subviews()) {
            if (auto header = std::dynamic_pointer_cast<TextField>(subview))
                lines.push_back(header->stringValue());
            else if (auto row = std::dynamic_pointer_cast<EventView>(subview))
                lines.push_back("  " + row->titleField()->stringValue() + " | " + row->locationField()->stringValue()
                    + " | " + row->timeField()->stringValue());
        }
        return lines;
    }
    std::string folder;
};

} // namespace

TEST_F(UpcomingEventsViewTest, GroupsTheWeekByDayUnderHeaders)
{
    // At 8:00 on March 7 the seven days end at midnight before March 14, so "Too late", which
    // starts at that instant, is out. "Already over" ran from 7:00 to 8:00 and is out because it
    // ended exactly now. The late call stands first in the file but comes second in the list,
    // which goes by start.
    clock->set(localTime(2017, 3, 7, 8, 0));
    write("work.ics",
        vevent("a", "20170307T210500", "Late call", "LOCATION:Office\r\n") + vevent("b", "20170307T090000", "Standup")
            + vevent("c", "20170308T100000", "Dentist") + vevent("d", "20170309T070000", "Run")
            + vevent("e", "20170314T000000", "Too late") + vevent("f", "20170307T070000", "Already over"));
    auto view = list();
    std::vector<std::string> expected { "Today \u2022 3-07-17", "  Standup | No location | 9:00AM",
        "  Late call | Office | 9:05PM", "Tomorrow \u2022 3-08-17", "  Dentist | No location | 10:00AM",
        "Thursday \u2022 3-09-17" };
    EXPECT_EQ(texts(*view), expected) << "the third day's header still shows when its first row does not fit";
    // The four are the two of today, the dentist and the run. The run is kept among the events
    // although its row is not laid out.
    EXPECT_EQ(view->events().size(), 4u);
    // Three headers of 17 and three rows. With rows of 25 that is 126, which leaves 24 points
    // under the last header, one too few for the run.
    EXPECT_EQ(view->desiredHeight(), 150 - (150 - 3 * 17 - 3 * EventView::getRequiredHeight(nullptr)));
}

TEST_F(UpcomingEventsViewTest, HeadersCarryTwoFontRuns)
{
    clock->set(localTime(2017, 3, 7, 8, 0));
    write("one.ics", vevent("a", "20170307T090000", "Standup"));
    auto view = list();
    auto header = std::dynamic_pointer_cast<TextField>(view->subviews().at(0));
    ASSERT_TRUE(header);
    auto runs = header->attributedStringValue().runs();
    ASSERT_EQ(runs.size(), 2u);
    // Both parts of the header use the small system size less 2; only the weight differs, bold for
    // the day and regular for the date.
    double size = Font::smallSystemFontSize() - 2;
    EXPECT_EQ(runs[0].text, "Today \u2022 ");
    EXPECT_EQ(runs[0].attributes.font, Font::boldSystemFontOfSize(size));
    EXPECT_EQ(runs[1].text, "3-07-17");
    EXPECT_EQ(runs[1].attributes.font, Font::systemFontOfSize(size));
    // The label is 17 high but its lower edge is 19 under the top of the list, so it hangs 2
    // points lower than the 17 points the layout counts for it.
    EXPECT_EQ(header->frame(), makeRect(5, 150 - 19, 150, 17));
}

TEST_F(UpcomingEventsViewTest, StopsAtTheFirstRowThatDoesNotFit)
{
    double rowHeight = EventView::getRequiredHeight(nullptr);
    clock->set(localTime(2017, 3, 7, 8, 0));
    std::string today, tomorrow;
    // Hours 10 to 15 already have two digits and need no padding. Either day's six rows and header
    // would be too much for the frame.
    for (int i = 0; i < 6; ++i) {
        std::string hour = std::to_string(10 + i);
        today += vevent("t" + hour, "20170307T" + hour + "0000", "T" + hour);
        tomorrow += vevent("m" + hour, "20170308T" + hour + "0000", "M" + hour);
    }
    write("busy.ics", today + tomorrow);
    auto view = list();
    EXPECT_EQ(view->events().size(), 12u) << "every fetched event is kept, shown or not";
    // View 0 is the header, so view 1 is the first row, directly under the header's 17 points.
    EXPECT_EQ(view->subviews().at(1)->frame().origin.y, 150 - 17 - rowHeight);
    EXPECT_GE(view->desiredHeight(), 0);
    EXPECT_LE(view->desiredHeight(), 150 + 17);
    double lowest = 150;
    for (const auto& subview : view->subviews())
        if (subview->className() == "EventView")
            lowest = std::min(lowest, subview->frame().origin.y);
    EXPECT_GE(lowest, 0);
    // The height ends at the last row shown. With rows of 25 the header and five rows leave 150 -
    // 17 - 125 = 8, the sixth does not fit, and tomorrow's header must not be added after it.
    EXPECT_EQ(view->desiredHeight(), 150 - lowest);
}

TEST_F(UpcomingEventsViewTest, TheWorkedExampleWithTwoDays)
{
    double rowHeight = EventView::getRequiredHeight(nullptr);
    // The numbers below hold only for this row height, which depends on the fonts in use, so with
    // others the test is skipped instead of failing.
    if (rowHeight != 25)
        GTEST_SKIP() << "the worked example needs rows of 25 points; these fonts give " << rowHeight;
    clock->set(localTime(2017, 3, 7, 8, 0));
    write("two.ics",
        vevent("a", "20170307T090000", "A") + vevent("b", "20170307T100000", "B") + vevent("c", "20170308T090000", "C")
            + vevent("d", "20170308T100000", "D") + vevent("e", "20170308T110000", "E"));
    auto view = list();
    std::vector<Rect> frames;
    for (const auto& subview : view->subviews())
        frames.push_back(subview->frame());
    // Two headers and four rows; event E finds no room.
    ASSERT_EQ(frames.size(), 6u);
    // The layout goes down from 150. The first header takes 17 to 133, and rows of 25 end at 108
    // and 83. The second header takes 17 to 66, and its rows end at 41 and 16. A header's own
    // frame sits 2 points lower than its share, hence 131 and 64.
    EXPECT_EQ(frames[0].origin.y, 131);
    EXPECT_EQ(frames[1].origin.y, 108);
    EXPECT_EQ(frames[2].origin.y, 83);
    EXPECT_EQ(frames[3].origin.y, 64);
    EXPECT_EQ(frames[4].origin.y, 41);
    EXPECT_EQ(frames[5].origin.y, 16);
    // 150 - 16, or two headers of 17 and four rows of 25. The 16 points left are too few for
    // another row.
    EXPECT_EQ(view->desiredHeight(), 134);
}

// An all-day event's DTEND is the first day it no longer covers, so this one runs from March 6 to
// 8. It is listed once, under the day it began, and that day is named by its weekday even though
// it is yesterday.
TEST_F(UpcomingEventsViewTest, AnEventThatBeganYesterdayGetsItsOwnGroup)
{
    clock->set(localTime(2017, 3, 7, 8, 0));
    write("long.ics",
        "BEGIN:VEVENT\r\nUID:x\r\nDTSTAMP:20170301T000000Z\r\nDTSTART;VALUE=DATE:20170306\r\nDTEND;VALUE=DATE:"
        "20170309\r\n"
        "SUMMARY:Conference\r\nEND:VEVENT\r\n"
            + vevent("y", "20170307T090000", "Standup"));
    auto view = list();
    std::vector<std::string> expected { "Monday \u2022 3-06-17", "  Conference | No location | All day",
        "Today \u2022 3-07-17", "  Standup | No location | 9:00AM" };
    EXPECT_EQ(texts(*view), expected);
}

TEST_F(UpcomingEventsViewTest, InTheRepeatedHourTheWindowStartsAtTheCurrentInstant)
{
    // 01:30 EDT on 2016-11-06, an hour before the same wall time comes again in EST.
    clock->set(Date::dateWithTimeIntervalSince1970(1478410200).timeIntervalSinceReferenceDate());
    // Starts are given in UTC, because a New York wall time between 1:00 and 2:00 on this night
    // would mean two instants. Each event lasts half an hour.
    auto utcEvent = [](const std::string& uid, const std::string& start, const std::string& summary) {
        return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20161101T000000Z\r\nDTSTART:" + start
            + "\r\nDURATION:PT30M\r\nSUMMARY:" + summary + "\r\nEND:VEVENT\r\n";
    };
    // The current instant is 05:30 UTC. The first event runs from 05:15 to 05:45 and the second
    // from 05:45 to 06:15. If 1:30 were taken as its second occurrence, 06:30 UTC, both would be
    // over and only the third would be left.
    write("night.ics",
        utcEvent("a", "20161106T051500Z", "In progress") + utcEvent("b", "20161106T054500Z", "In a quarter hour")
            + utcEvent("c", "20161106T063000Z", "After the repeat"));
    auto view = list();
    std::vector<std::string> titles;
    for (const auto& event : view->events())
        titles.push_back(event->title());
    std::vector<std::string> expected { "In progress", "In a quarter hour", "After the repeat" };
    EXPECT_EQ(titles, expected);
}

TEST_F(UpcomingEventsViewTest, WithoutAccessNothingIsFetched)
{
    clock->set(localTime(2017, 3, 7, 8, 0));
    write("one.ics", vevent("a", "20170307T090000", "Standup"));
    // Replaces the "granted" of SetUp. The file holds an event that would show, so an empty list
    // can only come from the answer.
    setAccess("denied");
    auto view = list();
    EXPECT_TRUE(view->subviews().empty());
    EXPECT_EQ(view->desiredHeight(), 0);
}

TEST_F(UpcomingEventsViewTest, ARowShowsOutsideTextLiterallyAndCutsItAtTheEnd)
{
    clock->set(localTime(2017, 3, 7, 8, 0));
    // Markup that a rich-text label would turn into bold letters and an image. It has to come back
    // from the fields letter for letter.
    std::string html = "<img src=\"file:///etc/passwd\"><b>x</b>";
    write("html.ics",
        vevent("a", "20170307T210500", html + " and a title far too long for the row", "LOCATION:" + html + "\r\n")
            + vevent("b", "20170307T220000", "Empty place", "LOCATION:\r\n"));
    auto view = list();
    auto row = std::dynamic_pointer_cast<EventView>(view->subviews().at(1));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->titleField()->stringValue(), html + " and a title far too long for the row");
    EXPECT_EQ(row->titleField()->toolTip(), row->titleField()->stringValue());
    // The field holds the whole title, and so does its tooltip; only the drawing is cut, at the
    // end of the line.
    EXPECT_EQ(row->titleField()->lineBreakMode(), LineBreakMode::TruncatingTail);
    EXPECT_EQ(row->locationField()->stringValue(), html);
    EXPECT_EQ(row->locationField()->toolTip(), html);
    EXPECT_EQ(row->timeField()->stringValue(), "9:05PM");
    auto empty = std::dynamic_pointer_cast<EventView>(view->subviews().at(2));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->locationField()->stringValue(), "") << "an empty location is not a missing one";
}

// A right-to-left override in a title would draw "exe.live" as "evil.exe": the row draws what a title
// without it draws.
TEST_F(UpcomingEventsViewTest, DirectionControlsInOutsideTextReorderNothing)
{
    clock->set(localTime(2017, 3, 7, 8, 0));
    // The first title opens an override and never closes it, while its location closes it. The
    // second event has the same words without controls, as the measure for both.
    write("bidi.ics",
        vevent("a", "20170307T210500", "\u202Eexe.live", "LOCATION:\u202ERoom 1\u202C\r\n")
            + vevent("b", "20170307T220500", "exe.live", "LOCATION:Room 1\r\n"));
    auto view = list();
    auto hostile = std::dynamic_pointer_cast<EventView>(view->subviews().at(1));
    auto plain = std::dynamic_pointer_cast<EventView>(view->subviews().at(2));
    ASSERT_TRUE(hostile && plain);
    // The drawn pictures are compared, not the strings, since the order of the letters shows only
    // once they are drawn.
    EXPECT_EQ(testing_support::renderWidget(*widgetOf(*hostile->titleField())),
        testing_support::renderWidget(*widgetOf(*plain->titleField())));
    EXPECT_EQ(testing_support::renderWidget(*widgetOf(*hostile->locationField())),
        testing_support::renderWidget(*widgetOf(*plain->locationField())));
    // In the tooltip the override is gone and the text stands between a first-strong isolate and
    // its end mark, so it cannot reorder what is around it.
    EXPECT_EQ(hostile->titleField()->toolTip(), "\u2068exe.live\u2069");
}

// The frames of a row in the tests' fonts (lines of 13 points for the title, 12 for the details): the title on
// top right of the marker, the location and the time on the line under it, the time at the right edge; the
// list's first row under the day's header.
TEST_F(UpcomingEventsViewTest, RowGeometry)
{
    clock->set(localTime(2017, 3, 7, 8, 0));
    write("one.ics", vevent("a", "20170307T090000", "Standup"));
    auto view = list();
    auto row = std::dynamic_pointer_cast<EventView>(view->subviews().at(1));
    ASSERT_TRUE(row);
    const auto edges = [](const Rect& frame) {
        return std::array { frame.origin.x, frame.origin.y, frame.size.width, frame.size.height };
    };
    // The row is 13 + 12 = 25 high and starts at 150 - 17 - 25 = 108. In it the title covers 12 to
    // 25 and the line under it -1 to 11. Across, the location goes from 10 to 90 and the time from
    // 90 to 150, the right edge.
    const struct {
        const char* view;
        Rect frame;
        std::array<double, 4> expected;
    } frames[] = {
        { "row", row->frame(), { 0, 108, 150, 25 } },
        { "title", row->titleField()->frame(), { 10, 12, 140, 13 } },
        { "location", row->locationField()->frame(), { 10, -1, 80, 12 } },
        { "time", row->timeField()->frame(), { 90, -1, 60, 12 } },
    };
    for (const auto& frame : frames)
        EXPECT_EQ(edges(frame.frame), frame.expected) << frame.view;
    // The row's height() is not the height of its frame: here it gives 33 while the frame has 25.
    // The two must not be used for each other.
    EXPECT_EQ(row->height(), 33);
    EXPECT_EQ(row->timeField()->alignment(), TextAlignment::Right);
    EXPECT_LE(row->bubbleField()->frame().maxX(), 10) << "the marker never covers the title";
    EXPECT_EQ(row->bubbleField()->textColor(), row->event()->calendar()->color());
    ASSERT_GE(row->subviews().size(), 3u);
    // The order of the subviews is fixed here, location first and title last, so code that adds a
    // view to the row has to put it after these or change the test.
    EXPECT_EQ(row->subviews()[0], row->locationField());
    EXPECT_EQ(row->subviews()[1], row->timeField());
    EXPECT_EQ(row->subviews()[2], row->titleField());
}

TEST_F(UpcomingEventsViewTest, TheMenuGetsTheEventsItemWhileAccessIsGrantedAndShowEventsIsOn)
{
    clock->set(localTime(2017, 3, 7, 8, 0));
    write("one.ics", vevent("a", "20170307T090000", "Standup"));
    auto delegate = launch();
    const auto& items = delegate->menu()->items();
    // Ten items with the events item and nine without it. It sits at index 2 between two
    // separators, which both stay when it leaves.
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items[2], delegate->eventsItem());
    EXPECT_TRUE(items[1]->isSeparatorItem());
    EXPECT_TRUE(items[3]->isSeparatorItem());
    // Looks the list up anew at every call, so that a check sees the view the item holds now and
    // not one held since before a change.
    auto listOf = [&] {
        return std::dynamic_pointer_cast<UpcomingEventsView>(delegate->eventsItem()->view()->subviews().at(0));
    };
    EXPECT_EQ(listOf()->desiredHeight(), 0) << "the launch does not wait for the calendars";

    // An open menu shows the events as soon as the store has read them.
    delegate->menu()->openOffscreen();
    ASSERT_TRUE(testing_support::waitUntil([&] { return listOf()->desiredHeight() > 0; }));
    delegate->menu()->cancelTracking();
    auto container = items[2]->view();
    ASSERT_TRUE(container);
    auto inner = listOf();
    ASSERT_TRUE(inner);
    // The container is as high as the lines shown and 160 wide: the 150 of the list with 5 on
    // either side.
    EXPECT_EQ(container->frame().size, (Size { 160, inner->desiredHeight() }));
    // The list keeps its 150 points and hangs from the container's top, its empty part below the
    // lower edge. One header and one row of 25 make 42, so it starts at -108 and ends at 42.
    EXPECT_EQ(inner->frame(), makeRect(5, inner->desiredHeight() - 150, 150, 150));

    // A file edited between two openings shows at the next one.
    write("one.ics", vevent("a", "20170307T090000", "Standup moved"));
    delegate->menuWillOpen(*delegate->menu());
    auto reopened = std::dynamic_pointer_cast<UpcomingEventsView>(delegate->eventsItem()->view()->subviews().at(0));
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened, inner) << "an opening keeps the list and shows in it what changed";
    // The opening above does not wait for the edited file. The store has to finish reading before
    // the next opening can be expected to show it.
    ASSERT_TRUE(testing_support::calendarsRead());
    delegate->menuWillOpen(*delegate->menu());
    // Only the first 17 characters are compared: two spaces, the 13 of the new title, and the
    // space and bar after it.
    EXPECT_EQ(texts(*listOf()).at(1).substr(0, 17), "  Standup moved |");

    store()->setBool(false, "showEvents");
    // The menu follows the preference within the call that writes it: no events are processed
    // between the write and the check.
    EXPECT_EQ(delegate->menu()->items().size(), 9u);
    store()->setBool(false, "showEvents");
    EXPECT_EQ(delegate->menu()->items().size(), 9u) << "removing an absent item changes nothing";
    store()->setBool(true, "showEvents");
    ASSERT_EQ(delegate->menu()->items().size(), 10u);
    EXPECT_EQ(delegate->menu()->items()[2], delegate->eventsItem());
    terminate(*delegate);
}

// An opening shows the events of its instant, but builds again only the lines that changed since the last one:
// the others keep their views (and the exported menu its items while nothing changed).
// A screen reader hears which day a chosen day's list holds, and the list kept for the next opening is the
// upcoming one again.
TEST_F(UpcomingEventsViewTest, TheListIsNamedByWhatItShows)
{
    clock->set(localTime(2017, 3, 7, 8, 0));
    write("one.ics", vevent("a", "20170309T090000", "Run"));
    auto view = list();
    EXPECT_EQ(view->accessibilityLabel(), "Upcoming events");
    // Any time of the day chooses that day; the label names the date without the 15:00.
    view->reload(Date(localTime(2017, 3, 9, 15, 0)));
    EXPECT_EQ(view->accessibilityLabel(), "Events on Thursday, March 9, 2017");
    // No day means the coming days again, and the name goes back with it.
    view->reload(std::nullopt);
    EXPECT_EQ(view->accessibilityLabel(), "Upcoming events");
}

TEST_F(UpcomingEventsViewTest, AnOpeningKeepsTheViewsOfTheLinesThatStayAndShowsWhatChanged)
{
    clock->set(localTime(2017, 3, 7, 8, 0));
    write("one.ics",
        vevent("a", "20170307T090000", "Standup", "LOCATION:Room 1\r\n") + vevent("b", "20170308T100000", "Dentist"));
    auto delegate = launch();
    auto listOf = [&] {
        return std::dynamic_pointer_cast<UpcomingEventsView>(delegate->eventsItem()->view()->subviews().at(0));
    };
    ASSERT_TRUE(testing_support::waitUntil([&] { return listOf()->events().size() == 2; }));
    // Opens and closes the menu and returns the list's views. They are shared pointers, so
    // comparing two results asks whether the same objects were kept, not whether they look alike.
    // Holding the earlier result also keeps its views alive, so a new view cannot turn up at an
    // old address.
    auto open = [&] {
        delegate->menu()->openOffscreen();
        delegate->menu()->cancelTracking();
        return listOf()->subviews();
    };
    const auto first = open();
    const auto plainItems = delegate->eventsItem()->plainItems();
    const auto view = delegate->eventsItem()->view();
    // Nothing changed between the two openings, so the rows, the item's view and its plain items
    // must all be the same objects.
    EXPECT_EQ(open(), first);
    EXPECT_EQ(delegate->eventsItem()->view(), view);
    EXPECT_EQ(delegate->eventsItem()->plainItems(), plainItems);

    // One event edited: its row alone is new; the other rows and the headers stay, standing for the events read anew.
    write("one.ics",
        vevent("a", "20170307T090000", "Standup", "LOCATION:Room 1\r\n")
            + vevent("b", "20170308T100000", "Dentist moved"));
    // The menu is not opened between the write and this wait, so the list has to take in the edit
    // while the menu is closed.
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return texts(*listOf()).back().find("Dentist moved") != std::string::npos; }));
    const auto edited = open();
    ASSERT_EQ(edited.size(), first.size());
    // Goes over the first header, the stand-up and the second header and stops before the last
    // line, the row that was edited.
    for (std::size_t line = 0; line + 1 < edited.size(); ++line)
        EXPECT_EQ(edited[line], first[line]) << line;
    EXPECT_NE(edited.back(), first.back());
    auto standup = std::dynamic_pointer_cast<EventView>(edited[1]);
    ASSERT_TRUE(standup);
    // The row object is old but the event in it must be the one just read. Otherwise a click would
    // act on data from before the edit.
    EXPECT_EQ(standup->event(), listOf()->events().front()) << "a kept row acts on the event read last";
    EXPECT_NE(delegate->eventsItem()->plainItems(), plainItems);

    // What the instant changes shows without the calendars changing: a meeting's Join ten minutes before it, an
    // event that ended leaving, and switched-off calendars.
    write("one.ics",
        vevent("a", "20170307T090000", "Standup", "LOCATION:https://meet.example.com/abc\r\n")
            + vevent("b", "20170308T100000", "Dentist moved"));
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return texts(*listOf()).at(1).find("meet.example") != std::string::npos; }));
    open();
    auto row = [&] { return std::dynamic_pointer_cast<EventView>(listOf()->subviews().at(1)); };
    // At 8:00 the meeting is an hour away, too early for Join, although its location already is a
    // meeting link.
    EXPECT_FALSE(row()->joinButton());
    // Nine minutes before the start, so inside the ten. The calendars are as they were; only the
    // clock and the opening can bring the button.
    clock->set(localTime(2017, 3, 7, 8, 51));
    open();
    EXPECT_TRUE(row()->joinButton());
    // Half a second after the stand-up's end. Its row goes, and the header of today goes with it,
    // as no row is left under it.
    clock->set(localTime(2017, 3, 7, 10, 0, 0.5));
    open();
    EXPECT_EQ(texts(*listOf()),
        (std::vector<std::string> { "Tomorrow \u2022 3-08-17", "  Dentist moved | No location | 10:00AM" }));
    // Both events come from the same file and so from the same calendar, so hiding the calendar of
    // the first empties the list.
    store()->setObject(
        std::vector<std::string> { listOf()->events().front()->calendar()->calendarIdentifier() }, "hiddenCalendars");
    open();
    EXPECT_EQ(listOf()->events().size(), 0u);
    terminate(*delegate);
}

// The items of the menu that carry a view besides the calendar: events items.
std::vector<std::size_t> eventsItemIndexes(const AppDelegate& delegate)
{
    // Walks the menu itself instead of asking the delegate, whose eventsItem() can name only one
    // item and would not show that a second was inserted.
    std::vector<std::size_t> indexes;
    const auto& items = delegate.menu()->items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i]->view() && items[i] != delegate.calendarItem())
            indexes.push_back(i);
    }
    return indexes;
}

// Two preferences windows write showEvents one after the other: on twice must not make two lists.
TEST_F(UpcomingEventsViewTest, TheMenuHoldsOneEventsItemWhateverTheWritesOfShowEvents)
{
    clock->set(localTime(2017, 3, 7, 8, 0));
    write("one.ics", vevent("a", "20170307T090000", "Standup"));
    auto delegate = launch();
    // Covers both repeated writes: off twice, then on twice. After each one there is either no
    // events item or exactly one, at index 2.
    for (bool show : { false, false, true, true }) {
        store()->setBool(show, "showEvents");
        EXPECT_EQ(eventsItemIndexes(*delegate), show ? std::vector<std::size_t> { 2 } : std::vector<std::size_t> {});
    }
    EXPECT_EQ(delegate->menu()->items()[2], delegate->eventsItem());
    // One write of off must clear the menu; a second list, had one been made, would still be found
    // here.
    store()->setBool(false, "showEvents");
    EXPECT_EQ(eventsItemIndexes(*delegate), std::vector<std::size_t> {});
    terminate(*delegate);
}

// On first run the checkbox turned off and on while the question is open must not queue a second answer.
TEST_F(UpcomingEventsViewTest, OneAccessAnswerInsertsOneEventsItem)
{
    // Takes back the answer given in SetUp, and before the launch, so that the launch has to ask.
    setAccess(nullptr);
    clock->set(localTime(2017, 3, 7, 8, 0));
    auto delegate = launch();
    // Stops here if there is no dialog, since the click below reaches its button through shown().
    ASSERT_TRUE(platform::CalendarAccessDialog::shown());
    store()->setBool(false, "showEvents");
    store()->setBool(true, "showEvents");
    QTest::mouseClick(platform::CalendarAccessDialog::shown()->allowButton(), Qt::LeftButton);
    // The answer reaches the delegate through the main thread's queue; a hang is all the deadline catches.
    for (QDeadlineTimer hang(60000); eventsItemIndexes(*delegate).empty() && !hang.hasExpired();)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    // One more pass over the queue. If the checkbox had queued a second answer, its item would be
    // in the menu before the count below.
    QCoreApplication::processEvents();
    EXPECT_EQ(eventsItemIndexes(*delegate), std::vector<std::size_t> { 2 });
    store()->setBool(false, "showEvents");
    EXPECT_EQ(eventsItemIndexes(*delegate), std::vector<std::size_t> {});
    terminate(*delegate);
}

// Panels that draw the exported menu themselves show the events item's plain items: the headers (which
// cannot be chosen) and one line a row shown, with the locale's short time (ICU's English has a narrow
// no-break space before AM). The delegate renews them when the list would change: when an
// event is over, and at midnight.
TEST_F(UpcomingEventsViewTest, TheEventsItemCarriesTheListAsPlainItemsUntilTheListWouldChange)
{
    clock->set(localTime(2017, 3, 7, 8, 0));
    write("one.ics", vevent("a", "20170307T090000", "Standup") + vevent("b", "20170308T100000", "Dentist"));
    auto delegate = launch();
    // Writes each plain item as its title, followed by an arrow and the action's name if it has
    // one. Headers have no action, so they show as the title alone.
    auto plainTexts = [&] {
        std::vector<std::string> lines;
        for (const auto& item : delegate->eventsItem()->plainItems())
            lines.push_back(item->title() + (item->action() ? " -> " + std::string(item->action()->name()) : ""));
        return lines;
    };
    // The closed menu's events item follows the store once it has read the calendars.
    ASSERT_TRUE(testing_support::waitUntil([&] { return !plainTexts().empty(); }));
    EXPECT_EQ(plainTexts(),
        (std::vector<std::string> { "Today \u2022 3-07-17", "9:00\u202FAM  Standup -> openMenu",
            "Tomorrow \u2022 3-08-17", "10:00\u202FAM  Dentist -> openMenu" }));

    // While the stand-up runs nothing changes; once it is over, it leaves.
    auto first = delegate->eventsItem()->view();
    // The last second of the stand-up, which runs from 9:00 to 10:00. The item must still hold the
    // same view, so updateTime rebuilds nothing before it has to.
    clock->set(localTime(2017, 3, 7, 9, 59, 59));
    delegate->updateTime();
    EXPECT_EQ(delegate->eventsItem()->view(), first);
    clock->set(localTime(2017, 3, 7, 10, 0, 0.5));
    // The test calls updateTime itself after moving the clock; that call is what makes the
    // delegate see that the list has expired.
    delegate->updateTime();
    EXPECT_EQ(
        plainTexts(), (std::vector<std::string> { "Tomorrow \u2022 3-08-17", "10:00\u202FAM  Dentist -> openMenu" }));

    // At midnight tomorrow becomes today.
    clock->set(localTime(2017, 3, 8, 0, 0, 0.5));
    // The dentist's event is the same as before, but the day it falls on is now called today. Only
    // the header changes.
    delegate->updateTime();
    EXPECT_EQ(
        plainTexts(), (std::vector<std::string> { "Today \u2022 3-08-17", "10:00\u202FAM  Dentist -> openMenu" }));
    terminate(*delegate);
}

TEST_F(UpcomingEventsViewTest, DeniedAccessOrShowEventsOffKeepTheItemOut)
{
    // One reason at a time: first access is denied with showEvents on, then access is granted with
    // showEvents off. Either alone must keep the item out.
    for (bool denied : { true, false }) {
        setAccess(denied ? "denied" : "granted");
        store()->setBool(true, "setupDone");
        store()->setBool(denied, "showEvents");
        auto delegate = launch();
        EXPECT_EQ(delegate->menu()->items().size(), 9u);
        EXPECT_TRUE(delegate->menu()->items()[1]->isSeparatorItem());
        // Without the events item its two separators stand side by side, at 1 and 2.
        EXPECT_TRUE(delegate->menu()->items()[2]->isSeparatorItem());
        terminate(*delegate);
    }
}

// With localeEventFormats the header's date and the row's time are the locale's short styles, as ICU writes
// them; without it the fixed patterns stay, in every locale.
TEST_F(UpcomingEventsViewTest, LocaleFormatsWriteTheRegionsShortDateAndTime)
{
    // December 18 at 9:30: the 18 cannot be a month, so a swapped day and month shows, and the
    // single-digit hour tells formats that pad it from those that do not.
    clock->set(localTime(2026, 12, 18, 8, 0));
    write("work.ics", vevent("a", "20261218T093000", "Standup"));
    Date start(localTime(2026, 12, 18, 9, 30));
    enum Kind { ShortDate, ShortTime, FixedDate, FixedTime };
    // Lets ICU write the text expected for a locale, either in its short styles or in the fixed
    // patterns, so the expected date and time follow the ICU data in use.
    auto icuText = [&](const std::string& locale, Kind kind) {
        icu::Locale icuLocale(locale.c_str());
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::DateFormat> format;
        if (kind == ShortDate)
            format.reset(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, icuLocale));
        else if (kind == ShortTime)
            format.reset(icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, icuLocale));
        else
            format
                = std::make_unique<icu::SimpleDateFormat>(kind == FixedDate ? "M-dd-yy" : "h:mmaa", icuLocale, status);
        // The format takes ownership of the zone. Without it ICU would use the default zone of the
        // process, and the hour would depend on the machine.
        format->adoptTimeZone(icu::TimeZone::createTimeZone("America/New_York"));
        icu::UnicodeString text;
        // ICU counts milliseconds since 1970, hence the factor of 1000.
        format->format(start.timeIntervalSince1970() * 1000.0, text);
        std::string result;
        return text.toUTF8String(result);
    };
    for (const char* locale : { "de_DE", "en_US", "fr_FR", "ja_JP", "ru_RU", "ar_EG" }) {
        Locale::overrideCurrentLocale(std::string(locale));
        Translations::install();
        // The round before left the preference on, so it is removed first to get the fixed
        // patterns again.
        store()->removeObjectForKey("localeEventFormats");
        std::string today = platform::localizedString("Today") + " \u2022 ";
        // The title and the words for no location are expected through isolatedOutsideText, the
        // time as it is.
        std::string row = "  " + isolatedOutsideText("Standup") + " | "
            + isolatedOutsideText(platform::localizedString("No location")) + " | ";
        EXPECT_EQ(texts(*list()),
            (std::vector<std::string> { today + icuText(locale, FixedDate), row + icuText(locale, FixedTime) }))
            << locale;
        store()->setBool(true, "localeEventFormats");
        std::vector<std::string> regional = texts(*list());
        EXPECT_EQ(regional,
            (std::vector<std::string> { today + icuText(locale, ShortDate), row + icuText(locale, ShortTime) }))
            << locale;
        // One locale is also checked against strings written out by hand, so a mistake shared by
        // the view and icuText would still show.
        if (std::string(locale) == "de_DE") {
            EXPECT_EQ(regional,
                (std::vector<std::string> { "Heute \u2022 18.12.26",
                    "  " + isolatedOutsideText("Standup") + " | " + isolatedOutsideText("Kein Ort") + " | 09:30" }));
        }
    }
    // The locale and the translations are set through static calls and outlast the test, so they
    // are put back to English. The checks in the loop are EXPECTs, so a failed one does not skip
    // this.
    Locale::overrideCurrentLocale(std::string("en_US"));
    Translations::install();
}

// upcomingDays sets the window's length and lets the list run past its frame with all of it; anything but a whole
// number from 1 to 31 keeps the seven days that fit.
TEST_F(UpcomingEventsViewTest, UpcomingDaysSetsTheSpanAndTheListKeepsAllOfIt)
{
    clock->set(localTime(2017, 3, 7, 8, 0));
    std::string events;
    // One event a day from March 7 to 28, 22 in all, so the number fetched tells how many days the
    // window had.
    for (int day = 7; day <= 28; ++day)
        events += vevent("d" + std::to_string(day), "201703" + twoDigits(day) + "T090000", "Daily");
    write("daily.ics", events);
    // No value means the preference is removed. A span of 31 days finds 22 events because there
    // are no more of them. Values outside 1 to 31, a fraction and the text "14" fall back to seven
    // days without growing.
    const struct {
        std::optional<DefaultsValue> days;
        std::size_t fetched;
        bool grows;
    } cases[] = {
        { std::nullopt, 7, false },
        { 1.0, 1, true },
        { 14.0, 14, true },
        { 31.0, 22, true },
        { 0.0, 7, false },
        { 32.0, 7, false },
        { 2.5, 7, false },
        { std::string("14"), 7, false },
    };
    for (const auto& c : cases) {
        if (c.days)
            store()->setObject(*c.days, settings::upcomingDays);
        else
            store()->removeObjectForKey(settings::upcomingDays);
        auto view = list();
        EXPECT_EQ(view->events().size(), c.fetched);
        EXPECT_EQ(view->growsBeyondFrame(), c.grows);
        std::size_t rows = 0;
        for (const auto& subview : view->subviews())
            rows += subview->className() == "EventView";
        if (c.grows) {
            EXPECT_EQ(rows, c.fetched) << "every row is laid out";
            // Every day adds a header of 17 and one row. With rows of 25, fourteen days make 14 *
            // 42 = 588, well past the frame's 150.
            EXPECT_EQ(view->desiredHeight(), c.fetched * (17 + EventView::getRequiredHeight(nullptr)));
        } else {
            // Seven days would need 294 points with rows of 25, so some of the fetched events have
            // no row.
            EXPECT_LT(rows, c.fetched) << "only what fits the frame";
        }
    }
}

// In the menu the long list shows at the height the work area leaves and scrolls a row a notch; the exported
// menu carries all of it.
TEST_F(UpcomingEventsViewTest, ALongSpanScrollsInsideTheWorkArea)
{
    clock->set(localTime(2017, 3, 7, 8, 0));
    std::string events;
    // 21 days of four meetings, 84 in all, which is the span set below. The hours 10 to 13 need no
    // padding.
    for (int day = 7; day <= 27; ++day)
        for (int hour = 10; hour < 14; ++hour)
            events += vevent("d" + std::to_string(day) + "h" + std::to_string(hour),
                "201703" + twoDigits(day) + "T" + std::to_string(hour) + "0000", "Meeting");
    write("busy.ics", events);
    store()->setObject(21.0, settings::upcomingDays);
    auto delegate = launch();
    // 21 days of a header and four rows make 105 plain items, far more than a frame of 150 points
    // could show.
    ASSERT_TRUE(testing_support::waitUntil([&] { return delegate->eventsItem()->plainItems().size() == 21 * 5; }))
        << "a header and four rows a day";
    delegate->menu()->popUpAtScreenPoint(10, 10);
    // The item's view is now a scroller, with the list as its first subview.
    auto scroller = std::dynamic_pointer_cast<EventsScrollView>(delegate->eventsItem()->view());
    ASSERT_TRUE(scroller);
    const double available = delegate->menu()->availableHeightForItem(delegate->eventsItem());
    EXPECT_GT(available, 150);
    EXPECT_EQ(scroller->frame().size.height, available);
    const double step = EventView::getRequiredHeight(nullptr);
    auto list = scroller->subviews().front();
    // The top edge is what moves: y grows upwards, so scrolling towards later events pushes the
    // list up and its top edge rises by the offset.
    const double top = list->frame().maxY();
    scroller->scrollWheel(ScrollEvent { 0, 2 });
    EXPECT_EQ(scroller->scrollOffset(), 2 * step);
    EXPECT_EQ(list->frame().maxY(), top + 2 * step);
    // Five notches back from an offset of two rows would go past the start; the offset stops at 0.
    scroller->scrollWheel(ScrollEvent { 0, -5 });
    EXPECT_EQ(scroller->scrollOffset(), 0) << "not above the first row";
    // Far more notches than there are rows. The offset stops where the last row meets the lower
    // edge, at the list's height less the height that shows.
    scroller->scrollWheel(ScrollEvent { 0, 10000 });
    auto lowest = std::dynamic_pointer_cast<UpcomingEventsView>(list);
    EXPECT_EQ(scroller->scrollOffset(), lowest->desiredHeight() - available) << "not below the last row";
    // The menu is still open after the popup, so it is closed before the delegate is ended.
    delegate->menu()->cancelTracking();
    terminate(*delegate);
}

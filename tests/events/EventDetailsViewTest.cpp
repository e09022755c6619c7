// An event's details, the Join button of its row, and what Join and a description's link start.
#include <events/EventDetailsView.h>
#include <events/EventView.h>

#include <app/AppDelegate.h>

#include <platform/core/Application.h>
#include <platform/eventstore/EventStore.h>

#include <support/DetailsCalendarFixture.h>
#include <support/Wait.h>

#include <platform/ui/qt/WidgetAdoption.h>

#include <QFile>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

using namespace platform;

namespace {

// The formatted times carry a narrow no-break space before AM and PM, so an expected string with
// an ordinary space would not compare equal.
const std::string narrowSpace = "\u202F";

// The tests pick an event by its title and build either its details or its menu row from it.
// Titles therefore act as keys: two events of the same name in the searched week would leave the
// second out of reach.
class EventDetailsViewTest : public testing_support::DetailsCalendarFixture {
protected:
    static std::shared_ptr<Event> titled(const std::string& title)
    {
        EventStore store;
        // The range runs from midnight on Monday, March 6, to midnight on the Monday after. An
        // event added for a new test has to fall in that week to be found.
        auto events = store.eventsMatchingPredicate(store.predicateForEventsWithStartDate(
            Date(localTime(2017, 3, 6, 0, 0)), Date(localTime(2017, 3, 13, 0, 0)), std::nullopt));
        for (auto& event : events) {
            if (event->title() == title)
                return event;
        }
        // This records a failure without ending the test, so a null pointer goes back to the
        // caller. details() passes the null on, and the ASSERT_TRUE after it ends the test before
        // the view is used.
        ADD_FAILURE() << "no event " << title;
        return nullptr;
    }
    static std::shared_ptr<EventDetailsView> details(const std::string& title)
    {
        auto event = titled(title);
        return event ? EventDetailsView::initWithEvent(event) : nullptr;
    }
};

TEST_F(EventDetailsViewTest, ShowsTheEventsTextsAsWritten)
{
    auto sync = details("Weekly sync");
    ASSERT_TRUE(sync);
    EXPECT_EQ(sync->when(), "Tue, Mar 7, 2017, 10:00" + narrowSpace + "AM \u2013 11:00" + narrowSpace + "AM");
    EXPECT_EQ(sync->zoneWhen(), "") << "the event's zone is the user's";
    EXPECT_EQ(sync->calendarName(), "Work");
    EXPECT_EQ(sync->calendarColor()->hexString(), "#3A87ADFF");
    // The folded line joined, the link found where the fold split it.
    EXPECT_EQ(sync->links(), std::vector<std::string> { "https://meet.google.com/abc-defg-hij" });
    EXPECT_EQ(sync->joinURL(), "https://meet.google.com/abc-defg-hij");
    ASSERT_TRUE(sync->joinButton());

    auto markup = details("<b>Markup</b>");
    ASSERT_TRUE(markup);
    const std::string description = "<script>alert(1)</script> <b>bold</b> <a href=\"https://evil.example/\">here</a>";
    EXPECT_EQ(markup->description(), description);
    EXPECT_EQ(markup->descriptionView()->attributedString().string(), description);
    EXPECT_EQ(markup->title(), "<b>Markup</b>");
    // The address inside the markup is a link of its own; nothing of the markup is followed.
    ASSERT_EQ(markup->descriptionView()->links().size(), 1u);
    EXPECT_EQ(markup->descriptionView()->links()[0].address, "https://evil.example/");
    // The range is offset and length in the raw text: 47 characters come before the address, up to
    // and including the opening quote of href, and the address has 21. It ends just before the
    // closing quote.
    EXPECT_EQ(markup->descriptionView()->links()[0].range, (Range { 47, 21 }));
    EXPECT_FALSE(markup->joinURL());
    EXPECT_FALSE(markup->joinButton());

    auto plain = details("Plain");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->links(), std::vector<std::string> { "https://example.org/doc" });
    EXPECT_FALSE(plain->joinURL()) << "a page of the web is no meeting";
    EXPECT_EQ(plain->location(), "Room 4");
    EXPECT_EQ(plain->organizer(), "Ana Lima");
    EXPECT_EQ(plain->attendees(), 2);
}

TEST_F(EventDetailsViewTest, TimesInTheEventsOwnZoneAndDaysOfAllDayEvents)
{
    auto berlin = details("Berlin");
    ASSERT_TRUE(berlin);
    EXPECT_EQ(berlin->when(), "Wed, Mar 8, 2017, 9:00" + narrowSpace + "AM \u2013 10:00" + narrowSpace + "AM");
    // The same hour told twice: 9:00 for the user is 15:00 in Berlin, six hours ahead on that
    // date. This second text stays empty when both zones agree, as for the weekly sync.
    EXPECT_EQ(berlin->zoneWhen(), "(3:00" + narrowSpace + "PM \u2013 4:00" + narrowSpace + "PM Berlin)");

    auto trip = details("Trip");
    ASSERT_TRUE(trip);
    EXPECT_EQ(trip->when(), "All day \u00B7 Thu, Mar 9 \u2013 Sat, Mar 11, 2017");
    EXPECT_EQ(trip->zoneWhen(), "");
}

// From ten minutes before the start to the end, and only for an event with a meeting link.
TEST_F(EventDetailsViewTest, TheRowShowsJoinWhileTheMeetingIsNearOrOn)
{
    struct Case {
        const char* title;
        int hour;
        int minute;
        bool join;
    };
    // The call runs from 14:00 to 15:00, and the cases sit on both edges: 13:49 is too early,
    // 13:50 is the first minute with Join, 14:59 still has it and 15:00 no longer does.
    for (const Case& c : { Case { "Zoom call", 13, 49, false }, Case { "Zoom call", 13, 50, true },
             Case { "Zoom call", 14, 59, true }, Case { "Zoom call", 15, 0, false }, Case { "Plain", 16, 0, false } }) {
        // The clock is set before the row is built, and each case builds a new row, so nothing
        // here depends on an existing row noticing that time has passed.
        clock->set(localTime(2017, 3, 7, c.hour, c.minute));
        auto row = EventView::initWithFrame(makeRect(0, 0, 150, 25), titled(c.title));
        EXPECT_EQ(row->joinButton() != nullptr, c.join) << c.title << " at " << c.hour << ":" << c.minute;
        EXPECT_EQ(row->timeField()->isHidden(), c.join) << "Join takes the time's place";
    }
}

// A stand-in for the desktop's opener on PATH records its arguments.
TEST_F(EventDetailsViewTest, JoinAndALinkStartTheOpenerWithExactlyTheLink)
{
    const std::string bin = testing_support::makeTemporaryFolder("bin");
    const std::string record = testing_support::makeTemporaryFolder("records") + "/argv";
    // Each argument goes on a line of its own, so a link that was split or passed with extra
    // arguments would show up as more lines. The record is written under another name and then
    // renamed, so whoever waits for it never reads half of it.
    testing_support::writeFile(bin + "/xdg-open",
        "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + record + ".part' && /bin/mv '" + record
            + ".part' '" + record + "'\n");
    chmod((bin + "/xdg-open").c_str(), 0755);
    const std::string path = std::getenv("PATH");
    setenv("PATH", (bin + ":" + path).c_str(), 1);
    auto opened = [&] {
        EXPECT_TRUE(testing_support::waitUntil([&] { return QFile::exists(QString::fromStdString(record)); }));
        std::string argv = testing_support::readFile(record);
        // Removing the record makes the next call wait for a new start of the opener instead of
        // reading the previous link again.
        std::remove(record.c_str());
        return argv;
    };

    auto delegate = std::make_shared<AppDelegate>();
    Application::sharedApplication().setDelegate(delegate);
    clock->set(localTime(2017, 3, 7, 13, 55));
    auto row = EventView::initWithFrame(makeRect(0, 0, 150, 25), titled("Zoom call"));
    ASSERT_TRUE(row->joinButton());
    row->joinButton()->sendAction();
    EXPECT_EQ(opened(), "https://zoom.us/j/123456789?pwd=a1B2\n");

    auto plain = details("Plain");
    plain->descriptionView()->clickLink(0);
    EXPECT_EQ(opened(), "https://example.org/doc\n");

    // Panels that draw the exported menu themselves get Join as an item under the event's, at any time.
    clock->set(localTime(2017, 3, 7, 9, 0));
    // At 9:00 the row itself is hours away from offering its Join button, which begins at 13:50,
    // yet the plain item exists.
    auto join = EventView::initWithFrame(makeRect(0, 0, 150, 25), titled("Zoom call"))->joinPlainItem();
    ASSERT_TRUE(join);
    EXPECT_EQ(join->title(), "Join Zoom call");
    ASSERT_TRUE(join->action());
    ASSERT_EQ(join->action()->name(), "joinEvent:");
    // No target is named, so finding the receiver is left to the application, whose delegate was
    // set above.
    Application::sharedApplication().sendAction(*join->action(), {}, join.get());
    EXPECT_EQ(opened(), "https://zoom.us/j/123456789?pwd=a1B2\n");
    // Plain does have a link, but not to a meeting, so it gets no item.
    EXPECT_FALSE(EventView::initWithFrame(makeRect(0, 0, 150, 25), titled("Plain"))->joinPlainItem());

    setenv("PATH", path.c_str(), 1);
    Application::sharedApplication().setDelegate(nullptr);
}

} // namespace

namespace {

// One details window at a time: the next row's replaces it; Escape and the menu's closing close it.
TEST_F(EventDetailsViewTest, OneDetailsWindowBesideTheMenu)
{
    auto delegate = std::make_shared<AppDelegate>();
    Application::sharedApplication().setDelegate(delegate);
    auto first = EventView::initWithFrame(makeRect(0, 0, 150, 25), titled("Plain"));
    auto second = EventView::initWithFrame(makeRect(0, 0, 150, 25), titled("Zoom call"));
    // "(none)" stands for no window, a window with some other view and a window that is no longer
    // visible, so the checks hold whether or not the delegate keeps a closed window.
    auto shownTitle = [&] {
        auto window = delegate->detailsWindow();
        auto view
            = window ? std::dynamic_pointer_cast<EventDetailsView>(window->contentViewController()->view()) : nullptr;
        return view && window->isVisible() ? view->title() : std::string("(none)");
    };

    first->eventRowAction(nullptr);
    EXPECT_EQ(shownTitle(), "Plain");
    // Taken before the second row acts, because afterwards detailsWindow() gives the new window
    // and the old one could not be checked.
    auto replaced = delegate->detailsWindow();
    second->eventRowAction(nullptr);
    EXPECT_EQ(shownTitle(), "Zoom call");
    EXPECT_FALSE(replaced->isVisible());

    // The key goes to the top-level widget that holds the view, as it would from the keyboard, and
    // not to the view itself.
    QWidget* window = widgetOf(*delegate->detailsWindow()->contentViewController()->view())->window();
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_EQ(shownTitle(), "(none)");

    // Escape has closed the window, so one is opened again to give the menu's closing something to
    // close.
    first->eventRowAction(nullptr);
    delegate->menuDidClose(*delegate->menu());
    EXPECT_EQ(shownTitle(), "(none)");
    Application::sharedApplication().setDelegate(nullptr);
    // Closed windows are let go from the event loop.
    QCoreApplication::processEvents();
}

} // namespace

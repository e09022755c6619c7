/*
 * Drives the preferences window as a user would, with a running AppDelegate behind it, and
 * compares what the controls show, what the defaults store holds and what the menu and panel do in
 * answer. A test first puts the store, the access record and the locale into the state it needs,
 * and then calls open(), because the window takes its values and texts from them as it is built.
 * The controller hands out its controls as weak pointers, which the tests lock for use, and clicks
 * go through the Qt button underneath. Locale and calendar sources are shared by the whole
 * process, so tests that change them put them back.
 */
#include <app/AppDelegate.h>
#include <calendar/WorldClocksItem.h>
#include <settings/PreferenceKeys.h>
#include <settings/PrefsViewController.h>

#include <platform/core/Application.h>
#include <platform/core/Locale.h>
#include <platform/core/qt/Translations.h>
#include <platform/ui/Window.h>
#include <platform/ui/qt/WidgetAdoption.h>
#include <platform/ui/qt/WindowImpl.h>

#include <support/CalendarsRead.h>
#include <support/DesktopFonts.h>
#include <support/StoreFixture.h>
#include <support/TestEnvironment.h>
#include <support/Wait.h>

#include <platform/eventstore/EventStore.h>
#include <platform/eventstore/network/UrlCalendarSource.h>
#include <platform/eventstore/qt/CalendarAccessDialog.h>
#include <platform/eventstore/qt/CalendarAccessRecord.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace platform;
using testing_support::StoreFixture;

namespace {

// Starts a fresh delegate for each test on top of the store fixture, and takes everything down in
// the reverse order.
class PrefsViewControllerTest : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        // Pins the time to Tuesday, 7 March 2017, 14:05:30. The samples and titles expected below
        // follow from it, so it is set before the delegate launches and reads the clock.
        clock->set(localTime(2017, 3, 7, 14, 5, 30));
        delegate = std::make_shared<AppDelegate>();
        Application::sharedApplication().setDelegate(delegate);
        delegate->applicationDidFinishLaunching(Notification {});
    }
    void TearDown() override
    {
        // There is no window controller if the test opened no window. The window is closed first
        // because closing stores the pattern, which needs the delegate and the store to be still
        // there.
        if (delegate->prefsWindowController())
            delegate->prefsWindowController()->window()->close();
        delegate->applicationWillTerminate(Notification {});
        Application::sharedApplication().setDelegate(nullptr);
        StoreFixture::TearDown();
    }
    // Each call makes a new window and controller. The result is null if no window came up or if
    // its content is another controller, so callers assert it before use.
    std::shared_ptr<PrefsViewController> open()
    {
        delegate->openFmtWindow();
        if (!delegate->prefsWindowController())
            return nullptr;
        return std::dynamic_pointer_cast<PrefsViewController>(
            delegate->prefsWindowController()->window()->contentViewController());
    }
    // The control must still be alive. A failed ASSERT leaves only this helper and not the calling
    // test, which then goes on.
    static void click(const std::weak_ptr<Button>& box)
    {
        // QAbstractButton::click() toggles a checkbox and sends its signals as a mouse click does,
        // so the whole way from widget to store is run.
        auto button = qobject_cast<QAbstractButton*>(widgetOf(*box.lock()));
        ASSERT_TRUE(button);
        button->click();
    }
    std::shared_ptr<AppDelegate> delegate;
};

} // namespace

TEST_F(PrefsViewControllerTest, OpeningShowsTheStoredValuesAndASample)
{
    store()->setBool(true, settings::startAtLogin);
    // Removed and not set to false, to reach the case in which the store has no value at all.
    store()->removeObjectForKey(settings::showEvents);
    auto controller = open();
    ASSERT_TRUE(controller);
    auto window = delegate->prefsWindowController()->window();
    EXPECT_EQ(window->title(), "Velmora Preferences");
    EXPECT_EQ(window->styleMask() & StyleMaskResizable, 0u);
    EXPECT_EQ(controller->dateFormat.lock()->stringValue(), "EEE h:mm aa");
    // The pattern "EEE h:mm aa" turns 14:05 on a Tuesday into "Tue 2:05 PM", as 14 - 12 = 2.
    EXPECT_EQ(controller->sampleDate.lock()->stringValue(), "Tue 2:05 PM");
    EXPECT_EQ(controller->iconCheckbox.lock()->state(), 1);
    EXPECT_EQ(controller->loginCheckbox.lock()->state(), 1);
    EXPECT_EQ(controller->upcomingCheckbox.lock()->state(), 0) << "a key with no value shows unchecked";
    EXPECT_EQ(controller->iconCheckbox.lock()->title(), "Show icon");
    EXPECT_EQ(controller->loginCheckbox.lock()->title(), "Start at login");
    EXPECT_EQ(controller->upcomingCheckbox.lock()->title(), "Show upcoming events");
}

TEST_F(PrefsViewControllerTest, TypingChangesTheSampleButNotTheStoreOrTheTitle)
{
    auto controller = open();
    ASSERT_TRUE(controller);
    auto field = controller->dateFormat.lock();
    QWidget* editor = widgetOf(*field);
    ASSERT_TRUE(editor);
    // Emptied first so that the keys typed next make up the whole pattern and are not added to the
    // stored one.
    field->setStringValue("");
    editor->setFocus();
    QTest::keyClicks(editor, "HH:mm:ss");
    EXPECT_EQ(controller->sampleDate.lock()->stringValue(), "14:05:30");
    EXPECT_EQ(store()->stringForKey(settings::dateFormat), std::optional<std::string>("EEE h:mm aa"));
    // The title is rebuilt from the store and not from the field. Even when redrawn now it keeps
    // the old pattern, since nothing has been committed yet.
    delegate->updateTime();
    EXPECT_EQ(delegate->statusItem()->button()->title(), "Tue 2:05 PM");

    // Return commits the field, and only then does the next redraw of the title use the new
    // pattern.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(store()->stringForKey(settings::dateFormat), std::optional<std::string>("HH:mm:ss"));
    delegate->updateTime();
    EXPECT_EQ(delegate->statusItem()->button()->title(), "14:05:30");
}

// At a 20-point desktop font the window is taller than the screen: it keeps to the work area and scrolls,
// and every control can still be reached. Escape closes it, as it closes a dialog.
TEST_F(PrefsViewControllerTest, ALargeFontKeepsTheWindowOnTheScreenAndEscapeClosesIt)
{
    testing_support::DesktopFonts fonts;
    testing_support::DesktopFonts::use("DejaVu Sans", 20);
    ASSERT_TRUE(open());
    QWidget& frame = *delegate->prefsWindowController()->window()->impl().frame;
    // The available geometry leaves out what desktop panels take up, so it is a tighter limit than
    // the full screen.
    const QRect room = frame.screen()->availableGeometry();
    EXPECT_LE(frame.height(), room.height());
    EXPECT_LE(frame.width(), room.width());
    auto* area = frame.findChild<QScrollArea*>();
    ASSERT_TRUE(area);
    // A button counts as reachable if it lies within the scrolled content, even if it is out of
    // view just now. One placed outside the scroll area could be cut off with no way to get to it.
    for (const char* name : { "addFolderButton", "addFileButton", "addURLButton", "removeCalendarButton" }) {
        auto* button = frame.findChild<QPushButton*>(name);
        ASSERT_TRUE(button) << name;
        EXPECT_TRUE(area->widget()->isAncestorOf(button)) << name;
    }
    // The key goes to the frame itself, so closing must not depend on which control has the focus.
    QTest::keyClick(&frame, Qt::Key_Escape);
    EXPECT_FALSE(frame.isVisible());
}

// At 20 points on a 1280 × 800 screen (the test's) only up and down scroll, in every desktop family and in long and
// right-to-left languages: the rows narrow to the screen (labels above their fields and wrapped, rows of buttons
// stacked), and every control stands whole inside the scrolled content.
TEST_F(PrefsViewControllerTest, At20PointsOnlyUpAndDownScroll)
{
    testing_support::DesktopFonts fonts;
    for (const std::string& family : testing_support::DesktopFonts::families()) {
        testing_support::DesktopFonts::use(family, 20);
        for (const char* locale : { "en_US", "de_DE", "ru_RU", "ar_EG" }) {
            // Added to the checks in the loop, so that a failure tells which font and language it
            // came from.
            const std::string where = family + ", " + locale;
            // The locale has to be set before install() picks the texts, and both have to come
            // before open(), which builds the window with them.
            Locale::overrideCurrentLocale(std::string(locale));
            Translations::install();
            ASSERT_TRUE(open()) << where;
            QWidget& frame = *delegate->prefsWindowController()->window()->impl().frame;
            // The widths below mean something only on this screen, so its size is checked too.
            EXPECT_EQ(frame.screen()->availableGeometry().size(), QSize(1280, 800));
            EXPECT_LE(frame.width(), frame.screen()->availableGeometry().width()) << where;
            auto* area = frame.findChild<QScrollArea*>();
            ASSERT_TRUE(area) << where;
            // Qt finishes layouts while handling events, so geometry read before this could be
            // from an earlier pass.
            QApplication::processEvents();
            QWidget& content = *area->widget();
            EXPECT_LE(content.minimumSizeHint().width(), area->viewport()->width()) << where;
            // A scroll bar whose maximum is 0 has nowhere to go, so nothing is hidden to the side.
            EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << where;
            for (QWidget* control : content.findChildren<QWidget*>()) {
                // geometry() is in the parent's coordinates, so only direct children can be
                // compared with the content's width. Controls hidden on purpose have no place to
                // check.
                if (!control->isVisibleTo(&content) || !control->parentWidget() || control->parentWidget() != &content)
                    continue;
                const QRect place = control->geometry();
                EXPECT_GE(place.left(), 0) << where << " " << control->objectName().toStdString();
                EXPECT_LE(place.right(), content.width()) << where << " " << control->objectName().toStdString();
                // A control may lie within the content and still be squeezed, so it must also get
                // the least width it asks for.
                EXPECT_GE(place.width(), control->minimumSizeHint().width())
                    << where << " " << control->objectName().toStdString();
            }
            // The next round opens a window of its own. This one is closed, and its events run,
            // before the language changes.
            delegate->prefsWindowController()->window()->close();
            QApplication::processEvents();
        }
    }
    // The override would outlast this test, and others expect English titles and formats.
    Locale::overrideCurrentLocale(std::string("en_US"));
    Translations::install();
}

TEST_F(PrefsViewControllerTest, ClosingTheWindowStoresThePatternAndStopsTheSample)
{
    auto controller = open();
    ASSERT_TRUE(controller);
    auto field = controller->dateFormat.lock();
    field->setStringValue("");
    // Stands in for the notice that typing gives, as the text was set from code here.
    controller->controlTextDidChange(*field);
    EXPECT_EQ(controller->sampleDate.lock()->stringValue(), "") << "an empty pattern gives an empty sample";
    delegate->prefsWindowController()->window()->close();
    // Closing commits the field as Return does. The empty pattern is stored as a value of its own,
    // which is not the same as having no value.
    EXPECT_EQ(store()->stringForKey(settings::dateFormat), std::optional<std::string>(""));
    // The sample is redrawn by a timer, and the test still holds the controller, so the timer must
    // be stopped by the closing and not by the controller's end.
    EXPECT_FALSE(controller->timer()->isValid());
}

TEST_F(PrefsViewControllerTest, EachCheckboxStoresItsKeyAndThePanelFollows)
{
    auto controller = open();
    ASSERT_TRUE(controller);
    auto button = delegate->statusItem()->button();
    click(controller->iconCheckbox);
    EXPECT_FALSE(store()->boolForKey(settings::showIcon));
    // Checked without a call to updateTime(), so the panel has to follow the store by itself.
    EXPECT_EQ(button->imagePosition(), ImagePosition::NoImage);
    click(controller->iconCheckbox);
    EXPECT_TRUE(store()->boolForKey(settings::showIcon));
    EXPECT_EQ(button->imagePosition(), ImagePosition::ImageLeft);

    click(controller->loginCheckbox);
    EXPECT_TRUE(store()->boolForKey(settings::startAtLogin));
    // Desktops start the entries they find in the autostart folder under XDG_CONFIG_HOME. The
    // variable must be set, since a std::string cannot be made from a null pointer.
    std::string entry
        = std::string(std::getenv("XDG_CONFIG_HOME")) + "/autostart/" + delegate->launcherAppId() + ".desktop";
    EXPECT_NE(testing_support::readFile(entry).find("X-GNOME-Autostart-enabled=true"), std::string::npos);
    click(controller->loginCheckbox);
    EXPECT_FALSE(store()->boolForKey(settings::startAtLogin));
    EXPECT_EQ(testing_support::readFile(entry), "");

    // The events start switched on, so a single click must store false.
    click(controller->upcomingCheckbox);
    EXPECT_FALSE(store()->boolForKey(settings::showEvents));

    // checkboxPressed tells the key by the button's title, so a switch with an unknown title must
    // write nothing: neither to a known key nor under its own title.
    Button other;
    other.setTitle("Something else");
    other.setButtonType(ButtonType::Switch);
    other.setState(1);
    // Cleared so that any write to the key would show, whichever value it wrote.
    store()->removeObjectForKey(settings::showEvents);
    controller->checkboxPressed(&other);
    EXPECT_FALSE(store()->objectForKey(settings::showEvents).has_value());
    EXPECT_FALSE(store()->objectForKey("Something else").has_value());
}

TEST_F(PrefsViewControllerTest, EachOpeningMakesItsOwnController)
{
    auto first = open();
    // Kept here because the delegate holds only the window opened last, and the first one is
    // needed again below.
    auto firstWindow = delegate->prefsWindowController()->window();
    // Changed between the two openings, so a controller that reused the first one's values would
    // show the old pattern.
    store()->setObject(std::string("HH"), settings::dateFormat);
    auto second = open();
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_NE(firstWindow, delegate->prefsWindowController()->window());
    EXPECT_EQ(second->dateFormat.lock()->stringValue(), "HH") << "each reads the store afresh";
    // TearDown closes only the delegate's current window, so the earlier one is closed here.
    firstWindow->close();
}

TEST_F(PrefsViewControllerTest, TheCalendarsSectionShowsTheDefaultFolderUntilTheKeyIsSet)
{
    auto controller = open();
    ASSERT_TRUE(controller);
    // With no value under the key, the list falls back to the same default folders that the event
    // store reads.
    EXPECT_EQ(controller->calendarPathsShown(), EventStore::defaultCalendarPaths());
    store()->setObject(std::vector<std::string> { "~/calendars", "/nowhere/at/all.ics" }, "calendarPaths");
    auto again = open();
    // Paths are shown as they were stored: the "~" is not expanded in the list.
    EXPECT_EQ(again->calendarPathsShown(), (std::vector<std::string> { "~/calendars", "/nowhere/at/all.ics" }));
    auto list = again->calendarPaths.lock();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->items().size(), 2u);
    EXPECT_TRUE(list->items()[1].marked) << "a path that does not exist is marked";
    // Removal acts on the selected row, so row 0 goes and the missing file in row 1 stays, still
    // as a stored path.
    list->setSelectedIndex(0);
    again->removeCalendar(nullptr);
    EXPECT_EQ(store()->stringArrayForKey("calendarPaths"),
        (std::optional<std::vector<std::string>>({ "/nowhere/at/all.ics" })));
}

TEST_F(PrefsViewControllerTest, EveryCalendarFoundHasASwitchKeptByItsIdentity)
{
    // The permission has to be on record before the calendars are read. The value returned is not
    // the answer given, since recording a refusal is asserted in the same way further down.
    ASSERT_FALSE(CalendarAccessRecord::record(true));
    const std::string folder = testing_support::makeTemporaryFolder("switches");
    // Writes the same path each time with another name inside, so a later call renames the
    // calendar without changing its identity.
    auto team = [&](const std::string& name) {
        testing_support::writeFile(folder + "/team.ics",
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nX-WR-CALNAME:" + name
                + "\r\nCOLOR:#3366cc\r\nBEGIN:VEVENT\r\nUID:s\r\nDTSTART:20170307T200000Z\r\n"
                  "SUMMARY:Standup\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    };
    team("Team");
    // The second calendar is a folder: its name comes from the displayname file and its event from
    // an .ics file beside it.
    testing_support::writeFile(folder + "/home/displayname", "Home");
    testing_support::writeFile(folder + "/home/dentist.ics",
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:d\r\nDTSTART:20170307T210000Z\r\n"
        "SUMMARY:Dentist\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    store()->setObject(std::vector { folder }, "calendarPaths");
    // Reading has to be finished before titles() asks for events, or the first comparison could
    // find too few.
    ASSERT_TRUE(testing_support::calendarsRead());
    // Asks through a new EventStore each time, so the answer reflects the hidden calendars as they
    // are now. Sorting makes the result independent of the order in which calendars are read.
    auto titles = [] {
        std::vector<std::string> found;
        EventStore store;
        // Covers 86400 seconds, one day, from the pinned time, which takes in both events.
        for (const auto& event :
            store.eventsMatchingPredicate({ Date::now(), Date::now().dateByAddingTimeInterval(86400), std::nullopt }))
            found.push_back(event->title());
        std::sort(found.begin(), found.end());
        return found;
    };
    // Gives the list's size when the text is not found. In a list of two rows a result of 2 means
    // missing, which is why the rows are checked to be below 2.
    auto indexOf = [](const ListView& list, const std::string& text) {
        for (std::size_t i = 0; i < list.items().size(); ++i) {
            if (list.items()[i].text == text)
                return i;
        }
        return list.items().size();
    };

    auto controller = open();
    ASSERT_TRUE(controller);
    auto list = controller->calendarList.lock();
    ASSERT_TRUE(list);
    const std::size_t teamRow = indexOf(*list, "Team — File");
    const std::size_t homeRow = indexOf(*list, "Home — Folder");
    ASSERT_EQ(list->items().size(), 2u);
    ASSERT_LT(teamRow, 2u);
    ASSERT_LT(homeRow, 2u);
    // The file's colour has no alpha, so the swatch gets a full one: #3366cc becomes #3366CCFF.
    EXPECT_EQ(list->items()[teamRow].swatch->hexString(), "#3366CCFF");
    EXPECT_EQ(list->items()[teamRow].checked, true);
    EXPECT_EQ(titles(), (std::vector<std::string> { "Dentist", "Standup" }));

    list->setChecked(teamRow, false);
    // A hidden calendar is stored by its path and not by its name, which is what lets the choice
    // outlast the renaming below.
    EXPECT_EQ(store()->stringArrayForKey("hiddenCalendars"), (std::optional(std::vector { folder + "/team.ics" })));
    EXPECT_EQ(titles(), std::vector<std::string> { "Dentist" });

    // Renamed, it stays off; a calendar not found now (a server that has not answered) keeps its choice.
    store()->setObject(
        std::vector<std::string> { "https://example.org/gone.ics", folder + "/team.ics" }, "hiddenCalendars");
    team("Team renamed");
    auto again = open();
    list = again->calendarList.lock();
    // The open list follows the store as it reads the changed file.
    ASSERT_TRUE(testing_support::waitUntil([&] { return indexOf(*list, "Team renamed — File") < 2; }));
    // Looked up again because a new name may have moved the row.
    const std::size_t renamedRow = indexOf(*list, "Team renamed — File");
    EXPECT_EQ(list->items()[renamedRow].checked, false);
    list->setChecked(indexOf(*list, "Home — Folder"), false);
    list->setChecked(renamedRow, true);
    // The list starts as gone and team. Switching Home off adds its folder at the end, switching
    // Team on takes out its file, and the address that matches no listed calendar is left alone.
    EXPECT_EQ(store()->stringArrayForKey("hiddenCalendars"),
        (std::optional(std::vector<std::string> { "https://example.org/gone.ics", folder + "/home" })));
}

// The week's settings: the first weekday picked from the region's or one of the seven, and two switches.
// After "Don't Allow", the Calendars section says access was refused; "Allow access…" asks again, and an
// answer of Allow lists the calendars and brings the events into the menu at its next opening.
TEST_F(PrefsViewControllerTest, AfterARefusalAllowAccessAsksAgain)
{
    // Events are off while the refusal is recorded and on again afterwards, so the answer is
    // already there when they are wanted.
    store()->setBool(false, settings::showEvents);
    ASSERT_FALSE(CalendarAccessRecord::record(false));
    store()->setBool(true, settings::showEvents);
    auto controller = open();
    ASSERT_TRUE(controller);
    auto list = controller->calendarList.lock();
    auto allow = controller->allowAccessButton.lock();
    ASSERT_TRUE(list && allow);
    ASSERT_EQ(list->items().size(), 1u);
    EXPECT_EQ(list->items()[0].text, "Velmora may not read your calendars: access was refused.");
    // The only row is a message and not a calendar, and having no checked value at all is what
    // sets it apart from a calendar switched off.
    EXPECT_EQ(list->items()[0].checked, std::nullopt);
    EXPECT_FALSE(allow->isHidden());
    // indexOfItem gives an empty optional for an item that is not in the menu.
    EXPECT_FALSE(delegate->menu()->indexOfItem(delegate->eventsItem()));

    // The dialog need not be up when the click returns, so the test waits for it before pressing
    // its button.
    click(allow);
    ASSERT_TRUE(testing_support::waitUntil([] { return CalendarAccessDialog::shown() != nullptr; }));
    CalendarAccessDialog::shown()->allowButton()->click();
    EXPECT_TRUE(testing_support::waitUntil([&] { return allow->isHidden(); }));
    EXPECT_EQ(CalendarAccessRecord::status(), AuthorizationStatus::Authorized);
    // Either there are no calendars to list or the first row has a switch. In both cases the
    // refusal message is gone.
    EXPECT_TRUE(list->items().empty() || list->items()[0].checked.has_value());
    // The events item is put into the menu as the menu opens, so the opening is played here before
    // its place is checked.
    delegate->menuWillOpen(*delegate->menu());
    EXPECT_EQ(delegate->menu()->indexOfItem(delegate->eventsItem()), std::optional<std::size_t>(2));
}

// A subscription is listed at once, with its state, before any menu opening fetches it.
TEST_F(PrefsViewControllerTest, ASubscriptionIsListedAtOnceWithItsState)
{
    ASSERT_FALSE(CalendarAccessRecord::record(true));
    // The source is registered for the whole process and not for one store, so it must be taken
    // out again at the end of the test.
    auto subscriptions = std::make_shared<UrlCalendarSource>();
    EventStore::addCalendarSource(subscriptions);
    // Nothing listens on the discard port: the fetch fails at once.
    store()->setObject(std::vector<std::string> { "http://127.0.0.1:9/team.ics" }, settings::calendarURLs);
    auto controller = open();
    ASSERT_TRUE(controller);
    auto list = controller->calendarList.lock();
    ASSERT_TRUE(list);
    // An empty list gives an empty string, as back() may not be called on it.
    auto lastText = [&] { return list->items().empty() ? std::string() : list->items().back().text; };
    // Read before waiting for anything, so the row has to be there while the fetch is still under
    // way.
    EXPECT_EQ(lastText(), "Fetching… — http://127.0.0.1:9/team.ics");
    EXPECT_TRUE(testing_support::waitUntil([&] {
        return lastText() == "Could not be fetched — http://127.0.0.1:9/team.ics";
    })) << lastText();
    EventStore::removeCalendarSource(subscriptions);
}

TEST_F(PrefsViewControllerTest, TheWeekSettingsShowAndStoreTheirKeys)
{
    auto controller = open();
    ASSERT_TRUE(controller);
    auto popUp = controller->firstWeekdayPopUp.lock();
    ASSERT_TRUE(popUp);
    EXPECT_EQ(popUp->itemTitles(),
        (std::vector<std::string> {
            "Region default (Sunday)", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday" }));
    // Index 0 is the region's default and index 1 is Sunday. A missing value selects Sunday, and
    // only a stored 0 means the region.
    EXPECT_EQ(popUp->indexOfSelectedItem(), 1u) << "absent is Sunday";
    EXPECT_FALSE(store()->objectForKey(settings::firstWeekday)) << "showing stores nothing";
    // The stored number is the index itself: 2 for Monday, 0 for the region's default and 7 for
    // Saturday, which covers both ends of the list.
    for (std::size_t index : { 2u, 0u, 7u }) {
        popUp->selectItemAtIndex(index);
        // Stands for the user's pick, as the selection was made from code.
        popUp->sendAction();
        EXPECT_EQ(store()->objectForKey(settings::firstWeekday), DefaultsValue(static_cast<double>(index)));
    }
    EXPECT_EQ(controller->weekNumbersCheckbox.lock()->state(), 0);
    EXPECT_EQ(controller->localeFormatsCheckbox.lock()->state(), 0);
    click(controller->weekNumbersCheckbox);
    click(controller->localeFormatsCheckbox);
    EXPECT_TRUE(store()->boolForKey(settings::showWeekNumbers));
    EXPECT_TRUE(store()->boolForKey(settings::localeEventFormats));
    // The calendar in the menu takes the column at once, one column wider.
    auto container = delegate->calendarItem()->view();
    // The container is 10 wider than the calendar in it, 181 against 171. Without week numbers it
    // is 160, so the column adds 21.
    EXPECT_EQ(container->frame().size.width, 181);
    EXPECT_EQ(container->subviews().front()->frame().size.width, 171);
    click(controller->weekNumbersCheckbox);
    // The view is asked for anew, so the check holds even if switching the column replaced it.
    EXPECT_EQ(delegate->calendarItem()->view()->frame().size.width, 160);
}

// The marks and the reminders are on until switched off: their boxes show them on while the store says nothing.
TEST_F(PrefsViewControllerTest, TheSwitchesThatStartOnShowAndStoreTheirKeys)
{
    auto controller = open();
    ASSERT_TRUE(controller);
    for (const auto& [checkbox, key] : { std::pair { controller->marksCheckbox, settings::showEventMarks },
             std::pair { controller->remindersCheckbox, settings::showReminders } }) {
        ASSERT_TRUE(checkbox.lock()) << key;
        EXPECT_EQ(checkbox.lock()->state(), 1) << key;
        EXPECT_FALSE(store()->objectForKey(key)) << "showing stores nothing";
        click(checkbox);
        // Switching off must store an explicit false, because a missing value counts as on for
        // these two keys.
        EXPECT_EQ(store()->objectForKey(key), DefaultsValue(false)) << key;
        click(checkbox);
        // Switching on again stores true and does not go back to having no value.
        EXPECT_EQ(store()->objectForKey(key), DefaultsValue(true)) << key;
    }
}

// Translated, the checkboxes still tell their keys by their titles, as the interface file shows them.
TEST_F(PrefsViewControllerTest, TranslatedTitlesStillNameTheirKeys)
{
    // Set before open(), since the window's texts are chosen as it is built.
    Locale::overrideCurrentLocale(std::string("de_DE"));
    Translations::install();
    auto controller = open();
    ASSERT_TRUE(controller);
    EXPECT_EQ(delegate->prefsWindowController()->window()->title(), "Velmora-Einstellungen");
    EXPECT_EQ(controller->iconCheckbox.lock()->title(), "Symbol anzeigen");
    EXPECT_EQ(controller->weekNumbersCheckbox.lock()->title(), "Kalenderwochen anzeigen");
    // The region's default follows the locale as well: Monday for de_DE, where en_US has Sunday.
    EXPECT_EQ(controller->firstWeekdayPopUp.lock()->itemTitles().front(), "Wie in der Region (Montag)");
    click(controller->iconCheckbox);
    click(controller->weekNumbersCheckbox);
    click(controller->loginCheckbox);
    // The keys are the same as in English although the titles differ. The icon starts on and so
    // ends off, while the other two start off and end on.
    EXPECT_FALSE(store()->boolForKey(settings::showIcon));
    EXPECT_TRUE(store()->boolForKey(settings::showWeekNumbers));
    EXPECT_TRUE(store()->boolForKey(settings::startAtLogin));
    Locale::overrideCurrentLocale(std::string("en_US"));
    Translations::install();
}

// The agenda's length: 1 to 31 days, seven shown but nothing stored while the preference is absent.
TEST_F(PrefsViewControllerTest, TheAgendasLengthShowsAndStoresItsKey)
{
    auto controller = open();
    ASSERT_TRUE(controller);
    auto popUp = controller->upcomingDaysPopUp.lock();
    ASSERT_TRUE(popUp);
    EXPECT_EQ(popUp->itemTitles().size(), 31u);
    EXPECT_EQ(popUp->itemTitles().front(), "1");
    // Items count from 1 and indexes from 0, so index 6 is seven days.
    EXPECT_EQ(popUp->indexOfSelectedItem(), 6u);
    EXPECT_FALSE(store()->objectForKey(settings::upcomingDays)) << "showing stores nothing";
    // Picks one length in the middle and both ends. The value stored is the index plus one: 14, 1
    // and 31 days.
    for (std::size_t index : { 13u, 0u, 30u }) {
        popUp->selectItemAtIndex(index);
        popUp->sendAction();
        EXPECT_EQ(store()->objectForKey(settings::upcomingDays), DefaultsValue(static_cast<double>(index + 1)));
    }
}

// The world clocks: Add… finds a place as it is typed and adds its zone at the end, Remove takes out the
// selected one; a zone this system does not know stays listed, greyed, and is kept until removed.
TEST_F(PrefsViewControllerTest, TheWorldClocksAreAddedByTypingAPlaceAndRemoved)
{
    // The second zone is made up, to show that an unknown one is listed and stays in the store
    // through the changes below.
    store()->setObject(std::vector<std::string> { "Europe/Paris", "Nowhere/Atlantis" }, settings::worldClocks);
    auto controller = open();
    ASSERT_TRUE(controller);
    auto list = controller->worldClockList.lock();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->items().size(), 2u);
    EXPECT_EQ(list->items()[0].text, "Paris \u2014 Europe/Paris");
    EXPECT_TRUE(list->items()[1].marked);
    QString shownFirst;
    // addWorldClock does not return until its dialog is closed, so the typing is queued first and
    // runs inside the dialog's own event loop. Capturing by reference is fine, as the variable
    // outlives that loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        auto* field = dialog->findChild<QLineEdit*>();
        ASSERT_TRUE(field);
        QTest::keyClicks(field, "tok");
        auto* shown = dialog->findChild<QListWidget*>();
        // Kept for a check after the dialog has closed. An empty list leaves an empty string,
        // which then fails the comparison.
        shownFirst = shown && shown->count() ? shown->item(0)->text() : QString();
        // Return takes the first match, so typing "tok" is enough to add Asia/Tokyo.
        QTest::keyClick(field, Qt::Key_Return);
    });
    controller->addWorldClock(nullptr);
    EXPECT_EQ(shownFirst, "Tokyo \u2014 Asia/Tokyo");
    EXPECT_EQ(store()->stringArrayForKey(settings::worldClocks),
        (std::optional(std::vector<std::string> { "Europe/Paris", "Nowhere/Atlantis", "Asia/Tokyo" })));
    EXPECT_EQ(delegate->menu()->indexOfItem(delegate->worldClocks().item()), 1u) << "the menu follows";

    // Queued before the call for the same reason as above: without something to close the dialog,
    // addWorldClock would not return.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    controller->addWorldClock(nullptr);
    EXPECT_EQ(store()->stringArrayForKey(settings::worldClocks)->size(), 3u) << "cancelled";

    // Row 0 is Paris. The other two keep their order, and the unknown zone is not dropped along
    // the way.
    list->setSelectedIndex(0);
    controller->removeWorldClock(nullptr);
    EXPECT_EQ(store()->stringArrayForKey(settings::worldClocks),
        (std::optional(std::vector<std::string> { "Nowhere/Atlantis", "Asia/Tokyo" })));
    EXPECT_EQ(list->items().size(), 2u);
}

// The holidays' regions: None, the interface's own region, then all by name; None removes the preference.
TEST_F(PrefsViewControllerTest, TheHolidayRegionIsPickedFromNoneOwnAndAll)
{
    // A region may name a part of a country: "DE-BY" is shown as the country's name with the part
    // in brackets.
    store()->setObject(std::string("DE-BY"), settings::holidayRegion);
    auto controller = open();
    ASSERT_TRUE(controller);
    auto popUp = controller->holidayRegionPopUp.lock();
    ASSERT_TRUE(popUp);
    std::vector<std::string> titles = popUp->itemTitles();
    ASSERT_GT(titles.size(), 100u);
    EXPECT_EQ(titles[0], "None");
    EXPECT_EQ(titles[1], "United States") << "en_US's own region first";
    EXPECT_EQ(titles.at(*popUp->indexOfSelectedItem()), "Germany (BY)");
    // The first two titles have fixed places, so the order by name is checked from the third on.
    EXPECT_TRUE(std::is_sorted(titles.begin() + 2, titles.end()));
    popUp->selectItemAtIndex(1);
    popUp->sendAction();
    // Picking a country stores its two-letter code and not the title shown.
    EXPECT_EQ(store()->stringForKey(settings::holidayRegion), std::optional<std::string>("US"));
    popUp->selectItemAtIndex(0);
    popUp->sendAction();
    // "None" leaves no value behind, not even an empty string.
    EXPECT_FALSE(store()->objectForKey(settings::holidayRegion));
}

/*
 * Checks the menu against the Qt menu that shows it: its items and their order, opening and
 * closing, the views inside items, colours, and the routing of keys and wheel. Opening, on screen
 * or offscreen, calls the delegate, which may still change items, and puts the main run loop in
 * event tracking mode; closing calls the delegate again and brings back the default mode. Commands
 * have no target here, so what they send is read from the application delegate's list. The run
 * loop and the appearance setting outlive a test, so the fixture closes the menu and clears the
 * setting.
 */
#include <platform/core/DistributedNotificationCenter.h>
#include <platform/core/RunLoop.h>
#include <platform/defaults/qt/Appearance.h>
#include <platform/ui/Button.h>
#include <platform/ui/Control.h>
#include <platform/ui/Menu.h>
#include <platform/ui/MenuDelegate.h>
#include <platform/ui/MenuSnapshot.h>
#include <platform/ui/TextField.h>
#include <platform/ui/qt/MenuImpl.h>
#include <platform/ui/qt/MenuPalette.h>
#include <platform/ui/qt/WidgetAdoption.h>

#include <support/TestEnvironment.h>
#include <support/WidgetRendering.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>
#include <QWidgetAction>

#include <support/RecordingDelegate.h>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Keeps what was true at the moment the menu was about to open, since it can no longer be seen
// afterwards. The optional onOpen runs after those notes, so it cannot alter them.
struct Delegate : MenuDelegate {
    std::function<void(Menu&)> onOpen;
    int opened = 0;
    int closed = 0;
    bool wasVisibleAtOpen = false;
    RunLoopMode modeAtOpen = RunLoopMode::Default;
    void menuWillOpen(Menu& menu) override
    {
        ++opened;
        wasVisibleAtOpen = menu.impl().qmenu->isVisible();
        modeAtOpen = RunLoop::mainRunLoop().currentMode();
        if (onOpen)
            onOpen(menu);
    }
    void menuDidClose(Menu&) override { ++closed; }
};

// Holds one menu with its delegate. A test may end, or fail, with the menu still open; the
// destructor body runs before the members go, so the menu is closed while its delegate is alive.
class MenuTest : public ::testing::Test {
protected:
    MenuTest() { menu.setDelegate(delegate); }
    ~MenuTest() override
    {
        menu.cancelTracking();
        setSystemValueImpl("AppleInterfaceStyle", std::nullopt);
    }

    QMenu& qmenu() { return *menu.impl().qmenu; }
    // A key as the keyboard gives it: to the widget with the focus, else to the menu.
    void press(Qt::Key key)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &qmenu();
        QTest::keyClick(target, key);
    }
    // Reads the Qt actions and not the menu's own items, so it tells what Qt was given. An item
    // that holds a view gives an empty text here, not its title.
    std::vector<std::string> shownTitles()
    {
        std::vector<std::string> titles;
        for (QAction* action : qmenu().actions())
            titles.push_back(action->isSeparator() ? "-" : action->text().toStdString());
        return titles;
    }
    // The status menu's layout, with a view in its first item.
    std::shared_ptr<View> buildStatusMenu()
    {
        menu.setMinimumWidth(160);
        auto calendarItem = menu.addItemWithTitle("cal", std::nullopt, "");
        auto container = std::make_shared<View>(makeRect(0, 0, 160, 150));
        calendarItem->setView(container);
        menu.addItem(MenuItem::separatorItem());
        // With this second separator at index 2, an item inserted at 2 lands between the two. The
        // commands follow at 3, 5, 6 and 8.
        menu.addItem(MenuItem::separatorItem());
        menu.addItemWithTitle("Preferences...", Selector("openFmtWindow"), "");
        menu.addItem(MenuItem::separatorItem());
        menu.addItemWithTitle("Open Calendar...", Selector("openCalendar"), "");
        menu.addItemWithTitle("Date & Time...", Selector("openTimeSettings"), "");
        menu.addItem(MenuItem::separatorItem());
        menu.addItemWithTitle("Quit Velmora", Selector("quit"), "");
        return container;
    }
    Menu menu;
    std::shared_ptr<Delegate> delegate = std::make_shared<Delegate>();
    testing_support::RecordingDelegate::Installed application;
    // Refers into application, which therefore has to be declared before it.
    std::vector<std::pair<std::string, Object*>>& sent = application.delegate->actions;
};

} // namespace

TEST_F(MenuTest, KeepsItemsInOrderAndInsertsAtAnIndex)
{
    buildStatusMenu();
    EXPECT_EQ(shownTitles(),
        (std::vector<std::string> {
            "", "-", "-", "Preferences...", "-", "Open Calendar...", "Date && Time...", "-", "Quit Velmora" }));

    auto events = std::make_shared<MenuItem>("ev", std::nullopt, "");
    events->setView(std::make_shared<View>(makeRect(0, 0, 160, 80)));
    menu.insertItem(events, 2);
    EXPECT_EQ(menu.indexOfItem(events), 2u);
    // The insertion pushed the second separator from 2 to 3, and nine items became ten.
    EXPECT_EQ(menu.items().at(3)->isSeparatorItem(), true);
    EXPECT_EQ(qmenu().actions().size(), 10);
    EXPECT_TRUE(qobject_cast<QWidgetAction*>(qmenu().actions().at(2)));
    EXPECT_EQ(events->menu(), &menu);

    menu.removeItem(events);
    EXPECT_FALSE(menu.indexOfItem(events));
    EXPECT_EQ(events->menu(), nullptr);
    // Removing an item that is not there changes nothing.
    auto before = shownTitles();
    menu.removeItem(events);
    menu.removeItem(std::make_shared<MenuItem>("stray", Selector("quit"), ""));
    EXPECT_EQ(menu.items().size(), 9u);
    EXPECT_EQ(shownTitles(), before);
}

TEST_F(MenuTest, CommandsHaveNoShortcutsOrMnemonics)
{
    buildStatusMenu();
    for (QAction* action : qmenu().actions())
        EXPECT_TRUE(action->shortcut().isEmpty());
    // The & is doubled so that Qt shows it and does not underline the next letter as a shortcut.
    EXPECT_EQ(qmenu().actions().at(6)->text(), "Date && Time...");
    // Without an action an item cannot be chosen.
    auto disabled = menu.addItemWithTitle("Nothing", std::nullopt, "");
    EXPECT_FALSE(qmenu().actions().last()->isEnabled());
}

TEST_F(MenuTest, MenuWillOpenRunsBeforeEveryShowingWhileTheRunLoopTracks)
{
    buildStatusMenu();
    EXPECT_EQ(RunLoop::mainRunLoop().currentMode(), RunLoopMode::Default);
    for (int opening = 1; opening <= 2; ++opening) {
        menu.popUpAtScreenPoint(100, 100);
        ASSERT_TRUE(qmenu().isVisible());
        EXPECT_EQ(delegate->opened, opening);
        EXPECT_FALSE(delegate->wasVisibleAtOpen);
        EXPECT_EQ(delegate->modeAtOpen, RunLoopMode::EventTracking);
        EXPECT_TRUE(menu.isTracking());
        EXPECT_EQ(RunLoop::mainRunLoop().currentMode(), RunLoopMode::EventTracking);
        // Both separators between the calendar and the commands show.
        EXPECT_GT(qmenu().actionGeometry(qmenu().actions().at(2)).height(), 0);

        QTest::keyClick(&qmenu(), Qt::Key_Escape);
        EXPECT_FALSE(qmenu().isVisible());
        EXPECT_FALSE(menu.isTracking());
        EXPECT_EQ(delegate->closed, opening);
        EXPECT_EQ(RunLoop::mainRunLoop().currentMode(), RunLoopMode::Default);
    }
    EXPECT_GE(qmenu().width(), 160);
}

TEST_F(MenuTest, StaysInsideTheScreen)
{
    buildStatusMenu();
    QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // A click on a panel at the bottom right corner.
    menu.popUpAtScreenPoint(screen.right(), screen.bottom());
    // The menu cannot fit to the right of or below this point, so it has to be moved to stay
    // inside the available area.
    ASSERT_TRUE(qmenu().isVisible());
    EXPECT_TRUE(screen.contains(qmenu().geometry())) << qmenu().geometry().x() << "," << qmenu().geometry().y();
}

TEST_F(MenuTest, OffscreenOpeningRunsMenuWillOpenWithoutAWindow)
{
    buildStatusMenu();
    menu.openOffscreen();
    // The menu is tracking already, so the second call does not open it again and the delegate is
    // called once.
    menu.openOffscreen();
    EXPECT_EQ(delegate->opened, 1);
    EXPECT_TRUE(menu.isTracking());
    EXPECT_FALSE(qmenu().isVisible());
    EXPECT_EQ(RunLoop::mainRunLoop().currentMode(), RunLoopMode::EventTracking);
    menu.cancelTracking();
    EXPECT_EQ(delegate->closed, 1);
    EXPECT_EQ(RunLoop::mainRunLoop().currentMode(), RunLoopMode::Default);
}

TEST_F(MenuTest, ChoosingACommandClosesTheMenuAndSendsTheActionWithoutTarget)
{
    buildStatusMenu();
    menu.popUpAtScreenPoint(100, 100);
    QAction* quit = qmenu().actions().last();
    QTest::mouseClick(&qmenu(), Qt::LeftButton, {}, qmenu().actionGeometry(quit).center());
    EXPECT_FALSE(qmenu().isVisible());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, "quit");
    EXPECT_EQ(sent[0].second, menu.items().back().get());

    menu.openOffscreen();
    // The index counts separators too: the calendar is 0, separators 1 and 2, Preferences 3, a
    // separator 4, Open Calendar 5.
    menu.performActionForItemAtIndex(5);
    EXPECT_FALSE(menu.isTracking());
    // Index 1 is a separator and 99 is past the end; both are ignored, so the count stays at two.
    menu.performActionForItemAtIndex(1);
    menu.performActionForItemAtIndex(99);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].first, "openCalendar");
}

TEST_F(MenuTest, ShowsItemViewsAtTheSizeTheyHaveAfterMenuWillOpen)
{
    auto container = buildStatusMenu();
    auto events = std::make_shared<MenuItem>("ev", std::nullopt, "");
    menu.insertItem(events, 2);
    double eventsHeight = 0;
    delegate->onOpen = [&](Menu&) {
        // As the program does: a new events view each opening, sized now.
        events->setView(std::make_shared<View>(makeRect(0, 0, 160, eventsHeight)));
    };

    menu.popUpAtScreenPoint(100, 100);
    QAction* eventsAction = qmenu().actions().at(2);
    // A view of height 0 hides its whole item, so the menu takes no room for it.
    EXPECT_FALSE(eventsAction->isVisible());
    QWidget* calendar = widgetOf(*container);
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->size(), QSize(160, 150));
    int closedHeight = qmenu().height();
    menu.cancelTracking();

    eventsHeight = 80;
    menu.popUpAtScreenPoint(100, 100);
    EXPECT_TRUE(eventsAction->isVisible());
    QWidget* eventsWidget = widgetOf(*events->view());
    ASSERT_TRUE(eventsWidget->isVisible());
    EXPECT_EQ(eventsWidget->size(), QSize(160, 80));
    // The item adds exactly its view's height, with no margin of its own.
    EXPECT_EQ(qmenu().height(), closedHeight + 80);
    EXPECT_GE(qmenu().actionGeometry(eventsAction).height(), 80);

    // Changing the items while the menu is shown lays it out again.
    menu.removeItem(events);
    EXPECT_EQ(qmenu().height(), closedHeight);
}

TEST_F(MenuTest, ClicksInAViewWorkItsControlsAndKeepTheMenuOpen)
{
    auto container = buildStatusMenu();
    struct Target : Responder {
        int presses = 0;
        // Counts the press and takes the action: the count is at least 1 by then, so the result is
        // true.
        bool tryToPerform(const Selector&, Object*) override { return ++presses; }
    };
    auto target = std::make_shared<Target>();
    auto button = std::make_shared<Button>(makeRect(137, 131, 13, 13));
    button->setBordered(false);
    button->setTarget(target);
    button->setAction(Selector("monthForwardAction:"));
    container->addSubview(button);

    menu.popUpAtScreenPoint(100, 100);
    QWidget* buttonWidget = widgetOf(*button);
    ASSERT_TRUE(buttonWidget->isVisible());
    QTest::mouseClick(buttonWidget, Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_EQ(target->presses, 1);
    QTest::mouseClick(widgetOf(*container), Qt::LeftButton, {}, QPoint(20, 100));
    EXPECT_TRUE(qmenu().isVisible());
    // The button's own target took its action and the calendar item has none, so the delegate gets
    // nothing.
    EXPECT_TRUE(sent.empty());
}

TEST_F(MenuTest, FollowsTheAppearanceAtEachShowing)
{
    buildStatusMenu();
    menu.popUpAtScreenPoint(100, 100);
    QColor light = qmenu().palette().color(QPalette::Window);
    menu.cancelTracking();
    // Set with no notification sent: the closed menu picks it up when it is next shown.
    setSystemValueImpl("AppleInterfaceStyle", "Dark");
    menu.popUpAtScreenPoint(100, 100);
    EXPECT_LT(qmenu().palette().color(QPalette::Window).lightness(), 80);
    EXPECT_GT(light.lightness(), 150);
    EXPECT_GT(qmenu().palette().color(QPalette::WindowText).lightness(), 200);
}

// The views in an open menu follow an appearance change at once; the menu behind them must too.
TEST_F(MenuTest, FollowsAnAppearanceChangeWhileItIsOpen)
{
    buildStatusMenu();
    // The style set in the first pass stays, so the second opens dark and changes to light.
    for (const char* style : { "Dark", "Light" }) {
        SCOPED_TRACE(style);
        menu.popUpAtScreenPoint(100, 100);
        setSystemValueImpl("AppleInterfaceStyle", style);
        DistributedNotificationCenter::defaultCenter().deliverLocally(
            Notification { "AppleInterfaceThemeChangedNotification", std::nullopt });
        ASSERT_TRUE(qmenu().isVisible());
        EXPECT_EQ(qmenu().palette().color(QPalette::Window), menuPalette(style[0] == 'D').color(QPalette::Window));
        EXPECT_EQ(
            qmenu().palette().color(QPalette::WindowText), menuPalette(style[0] == 'D').color(QPalette::WindowText));
        menu.cancelTracking();
    }
}

TEST_F(MenuTest, WritesTheMenuAsShownWithItsViews)
{
    auto container = buildStatusMenu();
    auto patch = std::make_shared<TextField>(makeRect(10, 10, 40, 40));
    patch->setDrawsBackground(true);
    patch->setBackgroundColor(Color::colorWithRGBA(1, 0, 0, 1));
    container->addSubview(patch);
    menu.openOffscreen();

    std::string path = testing_support::makeTemporaryFolder("menu") + "/menu.png";
    ASSERT_TRUE(writeMenuPng(menu, path, 2));
    QImage written(QString::fromStdString(path));
    EXPECT_EQ(written.size(), qmenu().size() * 2);
    // The minimum width of 160 comes out as 320 pixels at scale 2.
    EXPECT_GE(written.width(), 320);
    // The patch of 40 by 40 covers 80 by 80, or 6400, pixels at scale 2. More than half of that,
    // 3200, must be red, which a patch drawn at scale 1 with its 1600 could not reach.
    EXPECT_GT(testing_support::countPixels(written, testing_support::isReddish), 40 * 40 * 4 / 2);
}

TEST_F(MenuTest, AViewOutlivesItsMenu)
{
    auto container = std::make_shared<View>(makeRect(0, 0, 160, 150));
    {
        Menu shortLived;
        shortLived.addItemWithTitle("cal", std::nullopt, "")->setView(container);
        shortLived.popUpAtScreenPoint(10, 10);
    }
    // The menu was destroyed while open. A Qt menu takes its child widgets with it, so the view's
    // widget has to be released first and ends with no parent.
    QPointer<QWidget> widget = widgetOf(*container);
    ASSERT_TRUE(widget);
    EXPECT_EQ(widget->parentWidget(), nullptr);
    // Destroying an open menu ends its tracking too, or the run loop would stay in that mode.
    EXPECT_EQ(RunLoop::mainRunLoop().currentMode(), RunLoopMode::Default);
}

namespace {

// A view that takes the keyboard and keeps the keys it is given.
class KeyTaker final : public View {
public:
    explicit KeyTaker(Rect frame)
        : View(frame)
    {
    }
    bool acceptsFirstResponder() const override { return true; }
    bool keyDown(const KeyEvent& event) override
    {
        keys.push_back(event.key);
        // Only Right is used up. Other keys are noted but handed back, which lets Down and Up move
        // on to another view.
        return event.key == Key::Right;
    }
    std::vector<Key> keys;
};

} // namespace

// The keyboard reaches an item's views one after the other, then the next item; a view's own key stays
// with it, and Return does not choose the item (which would close the menu).
TEST_F(MenuTest, TheKeyboardGoesThroughTheViewsThatTakeItThenOnThroughTheMenu)
{
    auto calendarRoot = std::make_shared<View>(makeRect(0, 0, 160, 40));
    auto calendar = std::make_shared<KeyTaker>(makeRect(5, 5, 150, 30));
    calendarRoot->addSubview(calendar);
    auto eventsRoot = std::make_shared<View>(makeRect(0, 0, 160, 60));
    // Views count y from the bottom, so this one at 30 is the upper row and is reached before the
    // second.
    auto first = std::make_shared<KeyTaker>(makeRect(0, 30, 160, 30));
    auto second = std::make_shared<KeyTaker>(makeRect(0, 0, 160, 30));
    eventsRoot->addSubview(first);
    eventsRoot->addSubview(second);
    menu.addItemWithTitle("cal", std::nullopt, "")->setView(calendarRoot);
    menu.addItemWithTitle("events", std::nullopt, "")->setView(eventsRoot);
    menu.addItemWithTitle("Preferences...", Selector("openFmtWindow"), "");
    menu.popUpAtScreenPoint(100, 100);
    ASSERT_TRUE(qmenu().isVisible());

    // Nothing in the menu has the keyboard yet, so this key makes the menu pass it to the first
    // view that takes it.
    press(Qt::Key_Down);
    EXPECT_TRUE(calendar->isFirstResponder());
    press(Qt::Key_Right);
    press(Qt::Key_Return);
    EXPECT_EQ(calendar->keys, (std::vector<Key> { Key::Right, Key::Return }));
    EXPECT_TRUE(qmenu().isVisible()) << "Return on a view keeps the menu open";

    press(Qt::Key_Down);
    EXPECT_FALSE(calendar->isFirstResponder());
    EXPECT_TRUE(first->isFirstResponder());
    press(Qt::Key_Down);
    EXPECT_TRUE(second->isFirstResponder());
    press(Qt::Key_Up);
    EXPECT_TRUE(first->isFirstResponder());
    // From the first row, one Down goes to the second and one more goes past the last view onto
    // the Preferences command, at index 2 since this menu has no separators.
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_FALSE(second->isFirstResponder());
    EXPECT_EQ(qmenu().activeAction(), qmenu().actions().at(2));
}

namespace {

// A grid that takes the keyboard and hands it to one of its cells, as the calendar does to its focused day.
class CellGrid final : public View {
public:
    explicit CellGrid(Rect frame)
        : View(frame)
        , cell(std::make_shared<TextField>(makeRect(10, 5, 20, 20)))
    {
    }
    bool acceptsFirstResponder() const override { return true; }
    // Runs once the grid has the keyboard, and only then can it be passed on. The cell must be a
    // subview of the grid by then, which is left to the test.
    void didBecomeFirstResponder() override { handedOn = makeFirstResponder(cell); }
    bool keyDown(const KeyEvent& event) override
    {
        keys.push_back(event.key);
        return event.key == Key::Right;
    }
    std::shared_ptr<TextField> cell;
    bool handedOn = false;
    std::vector<Key> keys;
};

} // namespace

// A view that has the keyboard may hand it to a subview that does not take it by itself: the keys reach the
// subview's superviews, and Tab still moves on from the view that took the keyboard. Outside a menu's keyboard
// nothing is handed.
TEST_F(MenuTest, AViewHandsTheKeyboardToASubviewAndTheMenuMovesOnFromIt)
{
    auto root = std::make_shared<View>(makeRect(0, 0, 160, 40));
    auto grid = std::make_shared<CellGrid>(makeRect(5, 5, 150, 30));
    grid->addSubview(grid->cell);
    root->addSubview(grid);
    EXPECT_FALSE(root->makeFirstResponder(grid->cell)) << "the tree does not have the keyboard yet";
    auto rowsRoot = std::make_shared<View>(makeRect(0, 0, 160, 30));
    auto row = std::make_shared<KeyTaker>(makeRect(0, 0, 160, 30));
    rowsRoot->addSubview(row);
    menu.addItemWithTitle("cal", std::nullopt, "")->setView(root);
    menu.addItemWithTitle("rows", std::nullopt, "")->setView(rowsRoot);
    menu.popUpAtScreenPoint(100, 100);
    ASSERT_TRUE(qmenu().isVisible());

    // The grid becomes first responder and at once gives this up to its cell, all within the one
    // key press.
    press(Qt::Key_Down);
    EXPECT_TRUE(grid->handedOn);
    EXPECT_TRUE(grid->cell->isFirstResponder());
    EXPECT_FALSE(grid->isFirstResponder());
    // The cell leaves the key unused, so it climbs to the grid, which uses it; the cell keeps the
    // keyboard.
    press(Qt::Key_Right);
    EXPECT_EQ(grid->keys, std::vector<Key> { Key::Right }) << "the cell's key reaches its grid";
    EXPECT_TRUE(grid->cell->isFirstResponder());
    EXPECT_FALSE(grid->makeFirstResponder(row)) << "only a view of the same tree takes it";
    // The grid is the only view of its item that takes the keyboard by itself, so the next stop is
    // the row in the item after it.
    press(Qt::Key_Tab);
    EXPECT_FALSE(grid->cell->isFirstResponder());
    EXPECT_TRUE(row->isFirstResponder());
}

namespace {

// A view that keeps the wheel's notches it is given.
class WheelTaker final : public View {
public:
    explicit WheelTaker(Rect frame)
        : View(frame)
    {
    }
    bool scrollWheel(const ScrollEvent& event) override
    {
        notches.push_back({ event.stepsX, event.stepsY });
        return true;
    }
    std::vector<std::pair<int, int>> notches;
};

} // namespace

// The wheel reaches the view under the pointer, here through the label on it (Qt hands the label's unwanted
// wheel to its parents only for events from the window system, so the test turns it over the host); a
// touchpad's small movements make a notch once they add up to one, and a turn back starts afresh.
TEST_F(MenuTest, TheWheelGoesToTheViewUnderThePointerANotchAtATime)
{
    auto root = std::make_shared<View>(makeRect(0, 0, 160, 80));
    // At y 40 counted from the bottom, this fills the upper half of the root, which is 0 to 40 in
    // Qt's coordinates.
    auto taker = std::make_shared<WheelTaker>(makeRect(0, 40, 160, 40));
    auto label = std::make_shared<TextField>(makeRect(10, 5, 60, 20));
    label->setStringValue("3");
    taker->addSubview(label);
    root->addSubview(taker);
    menu.addItemWithTitle("cal", std::nullopt, "")->setView(root);
    menu.popUpAtScreenPoint(100, 100);
    QWidget* labelWidget = widgetOf(*label);
    // The label's widget sits in the taker's, and that in the root's, so two steps up give the
    // host; a missing parent gives null and stops the test.
    QWidget* host = labelWidget->parentWidget() ? labelWidget->parentWidget()->parentWidget() : nullptr;
    ASSERT_TRUE(host);
    // Sends a wheel event to the host at a point over the label. An angle of 120 is one notch; the
    // phase marks the events of a touchpad's gesture.
    auto turn = [&](QPoint angle, Qt::ScrollPhase phase = Qt::NoScrollPhase) {
        QPointF onLabel = labelWidget->mapTo(host, QPointF(5, 5));
        QWheelEvent event(
            onLabel, host->mapToGlobal(onLabel), QPoint(), angle, Qt::NoButton, Qt::NoModifier, phase, false);
        QApplication::sendEvent(host, &event);
    };
    turn({ 0, -120 });
    turn({ 0, 240 });
    turn({ 120, 0 });
    // The signs turn round: an angle of -120 gives a step of 1, 240 gives -2, and 120 sideways
    // gives -1 in x.
    EXPECT_EQ(taker->notches, (std::vector<std::pair<int, int>> { { 0, 1 }, { 0, -2 }, { -1, 0 } }));
    taker->notches.clear();
    // Three steps of -40 reach -120 and make one notch; the other two add up to -80, short of a
    // second.
    for (int i = 0; i < 5; ++i)
        turn({ 0, -40 }, Qt::ScrollUpdate);
    EXPECT_EQ(taker->notches, (std::vector<std::pair<int, int>> { { 0, 1 } })) << "40 of 120 left over";
    // The turn back drops what was gathered, and its 100 is short of 120. The new gesture starts
    // from nothing too: its -80 joined to the earlier -80 would have made a notch.
    turn({ 0, 100 }, Qt::ScrollUpdate);
    turn({ 0, -80 }, Qt::ScrollBegin);
    EXPECT_EQ(taker->notches.size(), 1u) << "neither the turn back nor a new gesture completes a notch";
    taker->notches.clear();
    // Below the taker nothing takes the wheel.
    QPointF below(5, 70);
    QWheelEvent outside(
        below, host->mapToGlobal(below), QPoint(), { 0, -120 }, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(host, &outside);
    // The host leaves the event unaccepted, which tells Qt that no view used it.
    EXPECT_FALSE(outside.isAccepted());
    EXPECT_TRUE(taker->notches.empty());
}

/*
 * Launches an AppDelegate on the fixture's clock and settings store and checks what comes out at
 * the status item, the menu and the timer. Where the starting state matters, a test sets the clock
 * or the store before the launch; later it changes them and calls updateTime() itself in place of
 * a timer tick. Store changes reach the delegate through its observation, while the title waits
 * for the tick. Tests that launch several delegates end one before they start the next.
 */
#include <app/AppDelegate.h>
#include <calendar/WorldClocksItem.h>
#include <settings/PreferenceKeys.h>

#include <platform/core/Application.h>
#include <platform/core/Locale.h>
#include <platform/time/Calendar.h>

#include <support/StoreFixture.h>

#include <gtest/gtest.h>

#include <map>

using namespace platform;
using testing_support::StoreFixture;

namespace {

class AppDelegateTest : public StoreFixture {
protected:
    // Plays a program start: the delegate is made known to the application first, then gets the
    // launch notification. Store values and the clock must be set before this call if the launch
    // is to see them.
    std::shared_ptr<AppDelegate> launch()
    {
        auto delegate = std::make_shared<AppDelegate>();
        Application::sharedApplication().setDelegate(delegate);
        delegate->applicationDidFinishLaunching(Notification { "launch", std::nullopt });
        return delegate;
    }
    void TearDown() override
    {
        // The application lets go of the delegate before the fixture clears away what the delegate
        // was launched on.
        Application::sharedApplication().setDelegate(nullptr);
        StoreFixture::TearDown();
    }
};

} // namespace

// With nothing set beforehand, the launch itself must supply the pattern. "EEE h:mm aa" turns
// Tuesday 7 March 2017, 14:05:30, into "Tue 2:05 PM", and lastDay holds the 7 of that date.
TEST_F(AppDelegateTest, FirstLaunchWritesTheFirstRunValuesAndShowsTheTitleAndIcon)
{
    clock->set(localTime(2017, 3, 7, 14, 5, 30));
    auto delegate = launch();

    EXPECT_TRUE(store()->boolForKey(settings::showIcon));
    EXPECT_FALSE(store()->boolForKey(settings::startAtLogin));
    EXPECT_TRUE(store()->boolForKey(settings::showEvents));
    EXPECT_EQ(store()->stringForKey(settings::dateFormat), std::optional<std::string>("EEE h:mm aa"));
    EXPECT_TRUE(store()->boolForKey(settings::setupDone));

    auto button = delegate->statusItem()->button();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->title(), "Tue 2:05 PM");
    EXPECT_EQ(button->alternateTitle(), button->title());
    EXPECT_EQ(button->imagePosition(), ImagePosition::ImageLeft);
    ASSERT_TRUE(button->image());
    EXPECT_TRUE(button->image()->isTemplate());
    EXPECT_EQ(button->frameOrigin(), (Point { 0, 1 }));
    EXPECT_EQ(delegate->lastDay(), 7);
}

// setupDone stands for an earlier run, so the launch fills no gaps: the absent pattern stays
// absent and formats to an empty title instead of the first-run one.
TEST_F(AppDelegateTest, ASetUpStoreWithoutAPatternKeepsItsValuesAndShowsAnEmptyTitle)
{
    store()->setBool(true, settings::setupDone);
    store()->setBool(false, settings::showIcon);
    store()->setObject(std::string("kept"), "somethingElse");
    auto delegate = launch();

    EXPECT_FALSE(store()->objectForKey(settings::dateFormat).has_value());
    EXPECT_FALSE(store()->boolForKey(settings::showIcon));
    EXPECT_EQ(store()->stringForKey("somethingElse"), std::optional<std::string>("kept"));
    auto button = delegate->statusItem()->button();
    EXPECT_EQ(button->title(), "");
    EXPECT_EQ(button->imagePosition(), ImagePosition::NoImage);
    EXPECT_TRUE(button->image()) << "the icon is built even while hidden";
}

// The first run fills only keys that hold nothing: a value the store holds, of the key's type or not, stays.
TEST_F(AppDelegateTest, FirstRunValuesNeverReplaceWhatTheStoreHolds)
{
    struct Case {
        const char* name;
        std::map<std::string, DefaultsValue> before;
        std::map<std::string, DefaultsValue> after;
    };
    const std::map<std::string, DefaultsValue> firstRun { { settings::showIcon, true },
        { settings::startAtLogin, false }, { settings::showEvents, true },
        { settings::dateFormat, std::string("EEE h:mm aa") }, { settings::setupDone, true } };
    // Builds the store expected after a launch. insert skips keys the map already has, so a case's
    // own values win: given dateFormat "HH:mm" and showEvents false, the result keeps both and
    // gains showIcon, startAtLogin and setupDone from firstRun.
    auto with = [&](std::map<std::string, DefaultsValue> values) {
        values.insert(firstRun.begin(), firstRun.end());
        return values;
    };
    // Gaps are filled unless setupDone is a true boolean; the text "true" does not count, yet it
    // stays in the store. A setupDone of false is the one value replaced: the last case leaves it
    // out of its expected values, so firstRun's true applies.
    const Case cases[] = {
        { "user values without setupDone",
            { { settings::dateFormat, std::string("HH:mm") }, { settings::showEvents, false } },
            with({ { settings::dateFormat, std::string("HH:mm") }, { settings::showEvents, false } }) },
        { "a setupDone of text",
            { { settings::setupDone, std::string("true") }, { settings::dateFormat, std::string("HH:mm") },
                { settings::showIcon, false } },
            with({ { settings::setupDone, std::string("true") }, { settings::dateFormat, std::string("HH:mm") },
                { settings::showIcon, false } }) },
        { "mistyped values", { { settings::showIcon, std::string("yes") }, { settings::dateFormat, 12.0 } },
            with({ { settings::showIcon, std::string("yes") }, { settings::dateFormat, 12.0 } }) },
        { "setupDone false", { { settings::setupDone, false }, { settings::startAtLogin, true } },
            with({ { settings::startAtLogin, true } }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a store file of its own; otherwise the values written by one launch would
        // already be held at the next.
        platform::UserDefaults::setStandardStorePath(testing_support::makeTemporaryFolder(c.name) + "/settings.json");
        for (const auto& [key, value] : c.before)
            store()->setObject(value, key);
        // Output of the launch is not part of this check, so it is caught and dropped. The capture
        // has to end within the loop, as googletest allows one stderr capture at a time.
        testing::internal::CaptureStderr();
        launch();
        testing::internal::GetCapturedStderr();
        for (const auto& [key, value] : c.after)
            EXPECT_EQ(store()->objectForKey(key), value) << key;
        Application::sharedApplication().setDelegate(nullptr);
    }
}

// A pattern of the wrong type gives an empty title, and a mistyped showIcon reads false: the icon shows all
// the same, as an item with neither could not be seen or clicked.
TEST_F(AppDelegateTest, AnEmptyTitleLeavesTheIconShown)
{
    testing_support::writeFile(storePath, R"({"setupDone": true, "dateFormat": ["HH"], "showIcon": {}})");
    testing::internal::CaptureStderr();
    auto delegate = launch();
    testing::internal::GetCapturedStderr();
    auto button = delegate->statusItem()->button();
    EXPECT_EQ(button->title(), "");
    // imagePosition tells what the setting asks for and shownImagePosition what is displayed; they
    // differ here because the title is empty.
    EXPECT_EQ(button->imagePosition(), ImagePosition::NoImage);
    EXPECT_EQ(button->shownImagePosition(), ImagePosition::ImageLeft);
    // Once the tick gives the button a title, the icon no longer has to stand in, and the setting
    // to hide it takes effect.
    store()->setObject(std::string("HH"), settings::dateFormat);
    delegate->updateTime();
    EXPECT_EQ(button->shownImagePosition(), ImagePosition::NoImage);
}

TEST_F(AppDelegateTest, ChangesReachTheProgramByKeyPath)
{
    clock->set(localTime(2017, 3, 7, 14, 5, 30));
    auto delegate = launch();
    auto button = delegate->statusItem()->button();

    store()->setObject(std::string("HH:mm:ss"), settings::dateFormat);
    // The observer hands the new pattern to the formatter during the write; the button's title is
    // computed in updateTime().
    EXPECT_EQ(delegate->dateFormatter()->dateFormat(), std::optional<std::string>("HH:mm:ss"));
    EXPECT_EQ(button->title(), "Tue 2:05 PM") << "the title follows at the next tick, not at once";
    delegate->updateTime();
    EXPECT_EQ(button->title(), "14:05:30");

    store()->setBool(false, settings::showIcon);
    EXPECT_EQ(button->imagePosition(), ImagePosition::NoImage);
    store()->setBool(true, settings::showIcon);
    EXPECT_EQ(button->imagePosition(), ImagePosition::ImageLeft);

    // Values of the wrong type, unknown keys and incomplete callbacks change nothing.
    store()->setObject(std::string("yes"), settings::showIcon);
    // The icon is on before the mistyped write, so a text taken for false would show here as
    // NoImage.
    EXPECT_EQ(button->imagePosition(), ImagePosition::ImageLeft);
    store()->setObject(1.0, settings::dateFormat);
    EXPECT_EQ(delegate->dateFormatter()->dateFormat(), std::optional<std::string>("HH:mm:ss"));
    // The four calls lack a different part each: the key path, the change dictionary, the new
    // value in it, and a key the delegate knows. The last one carries a valid false, which would
    // hide the icon if the key were not compared.
    delegate->observeValueForKeyPath(std::nullopt, nullptr, ChangeDictionary {}, nullptr);
    delegate->observeValueForKeyPath(std::string(settings::showIcon), nullptr, std::nullopt, nullptr);
    delegate->observeValueForKeyPath(std::string(settings::showIcon), nullptr, ChangeDictionary {}, nullptr);
    delegate->observeValueForKeyPath(
        std::string("other"), nullptr, ChangeDictionary { { NSKeyValueChangeNewKey, false } }, nullptr);
    EXPECT_EQ(button->imagePosition(), ImagePosition::ImageLeft);
}

// The button is fetched before termination so that it can still be asked afterwards. The write
// would turn ImageLeft into NoImage if the observer were still in place.
TEST_F(AppDelegateTest, TerminationEndsTheObservation)
{
    auto delegate = launch();
    auto button = delegate->statusItem()->button();
    delegate->applicationWillTerminate(Notification { "terminate", std::nullopt });
    store()->setBool(false, settings::showIcon);
    EXPECT_EQ(button->imagePosition(), ImagePosition::ImageLeft);
}

// The locales vary how a date is written: ar_EG and the deva numbers use digits other than 0 to 9,
// and the Buddhist calendar counts other years. The day must still come out as a plain int, such
// as 7 for ar_EG. No launch is needed for getDay, but the locale is set before the delegate is
// made.
TEST_F(AppDelegateTest, TheDayNumberComesFromThePatternOrFromTheCalendar)
{
    struct Case {
        const char* locale;
        int day;
    } cases[] = { { "en_US", 7 }, { "en_US", 31 }, { "ar_EG", 7 }, { "ar_EG", 28 }, { "hi_IN@numbers=deva", 19 },
        { "th_TH@calendar=buddhist", 1 } };
    for (const auto& c : cases) {
        Locale::overrideCurrentLocale(std::string(c.locale));
        AppDelegate delegate;
        double t = localTime(2017, c.day == 31 ? 1 : 3, c.day, 9);
        EXPECT_EQ(delegate.getDay(Date(t)), c.day) << c.locale;
    }
}

// The first tick is the start rounded up to a whole second, plus 0.1: 1000.95 and 1000.5 both give
// 1001.1. A start already on a whole second is not moved on, so 1000.0 gives 1000.1. With the
// interval of 1.0, later ticks keep that tenth.
TEST_F(AppDelegateTest, TheFirstTickLandsATenthAfterTheNextWholeSecond)
{
    struct Case {
        double start;
        double firstTick;
    } cases[] = { { 1000.95, 1001.1 }, { 1000.0, 1000.1 }, { 1000.5, 1001.1 } };
    for (const auto& c : cases) {
        clock->set(c.start);
        auto delegate = launch();
        // Tenths have no exact binary form, hence the tolerance.
        EXPECT_NEAR(delegate->timer()->fireDate().timeIntervalSinceReferenceDate(), c.firstTick, 1e-9);
        EXPECT_EQ(delegate->timer()->timeInterval(), 1.0);
        EXPECT_TRUE(delegate->timer()->repeats());
        // Ends this delegate's observation of the store before the next case launches another.
        delegate->applicationWillTerminate(Notification {});
    }
}

TEST_F(AppDelegateTest, ADelegateThatGoesLeavesNoTimerBehind)
{
    // Declared outside the block so that the timer can be asked after the test has given up its
    // share of the delegate.
    std::shared_ptr<Timer> timer;
    {
        auto delegate = launch();
        timer = delegate->timer();
        ASSERT_TRUE(timer->isValid());
        delegate->applicationWillTerminate(Notification {});
        Application::sharedApplication().setDelegate(nullptr);
    }
    // The run loop held the timer, which would have kept waking every second for nobody.
    EXPECT_FALSE(timer->isValid());
}

TEST_F(AppDelegateTest, TheIconIsRedrawnOnlyWhenTheDayChanges)
{
    // Two ticks from here cross midnight: 23:59:59.1 is still the 7th, 00:00:00.1 is the 8th.
    clock->set(localTime(2017, 3, 7, 23, 59, 58.1));
    auto delegate = launch();
    auto button = delegate->statusItem()->button();
    // Icons are compared by identity. Holding the first one also keeps its address from being used
    // again for a new icon, which would make the two look equal.
    auto first = button->image();

    clock->advance(1);
    delegate->updateTime();
    EXPECT_EQ(button->image(), first) << "the tick before midnight leaves the icon alone";
    EXPECT_EQ(button->title(), "Tue 11:59 PM");

    clock->advance(1);
    delegate->updateTime();
    EXPECT_NE(button->image(), first);
    EXPECT_TRUE(button->image()->isTemplate());
    EXPECT_EQ(delegate->lastDay(), 8);
    EXPECT_EQ(button->title(), "Wed 12:00 AM");
    EXPECT_EQ(button->alternateTitle(), button->title());

    store()->setBool(false, settings::showIcon);
    auto second = button->image();
    // A whole day on, it is the 9th, with the icon switched off in between.
    clock->advance(86400);
    delegate->updateTime();
    EXPECT_NE(button->image(), second) << "a hidden icon still follows the day";
    EXPECT_EQ(delegate->lastDay(), 9);
}

// A panel shows what the button holds at each change: a day icon handed over before it is marked as a
// template would be shown untinted (black on a dark panel) until the next change.
TEST_F(AppDelegateTest, TheNewDayIconIsMarkedAsATemplateBeforeItIsHandedOver)
{
    // Notes the icon and its template mark at each change the button reports, leaving out repeats
    // of the last pair. An icon marked only after it was handed over would leave two entries,
    // first with false and then with true, and so raise the count above two.
    struct Showing final : StatusBarButton::Listener {
        const StatusBarButton* button = nullptr;
        std::vector<std::pair<const Image*, bool>> shown;
        void buttonChanged() override
        {
            const Image* image = button->image().get();
            if (shown.empty() || shown.back().first != image || shown.back().second != image->isTemplate())
                shown.emplace_back(image, image->isTemplate());
        }
    };
    clock->set(localTime(2017, 3, 7, 23, 59, 59.1));
    auto delegate = launch();
    auto button = delegate->statusItem()->button();
    Showing showing;
    showing.button = button.get();
    button->setListener(&showing);
    clock->advance(1);
    delegate->updateTime();
    // The listener is a local of this test, so the button must forget it before the test's end
    // destroys it.
    button->setListener(nullptr);
    ASSERT_FALSE(showing.shown.empty());
    EXPECT_EQ(showing.shown.size(), 2u) << "the old icon, then the new one once";
    EXPECT_EQ(showing.shown.back(), std::make_pair(static_cast<const Image*>(button->image().get()), true));
}

TEST_F(AppDelegateTest, TheMenuHoldsTheCalendarAndTheCommands)
{
    auto delegate = launch();
    const auto& items = delegate->menu()->items();
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(delegate->statusItem()->menu(), delegate->menu());
    EXPECT_EQ(delegate->menu()->minimumWidth(), 160);
    EXPECT_EQ(items[0], delegate->calendarItem());
    EXPECT_EQ(items[0]->title(), "cal");
    ASSERT_TRUE(items[0]->view());
    EXPECT_EQ(items[0]->view()->frame(), makeRect(0, 0, 160, 150));
    ASSERT_EQ(items[0]->view()->subviews().size(), 1u);
    EXPECT_EQ(items[0]->view()->subviews()[0]->className(), "CalendarView");
    // At x 5 with a width of 150, the calendar leaves 5 on either side of the item's 160.
    EXPECT_EQ(items[0]->view()->subviews()[0]->frame(), makeRect(5, -2, 150, 150));
    const char* titles[]
        = { "cal", "", "", "Preferences...", "", "Open Calendar...", "Date & Time...", "", "Quit Velmora" };
    const char* actions[]
        = { nullptr, nullptr, nullptr, "openFmtWindow", nullptr, "openCalendar", "openTimeSettings", nullptr, "quit" };
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Items 1, 2, 4 and 7 are separators. Their empty entries in titles just keep the indexes
        // in step and are not compared.
        EXPECT_EQ(items[i]->isSeparatorItem(), i == 1 || i == 2 || i == 4 || i == 7) << i;
        if (!items[i]->isSeparatorItem()) {
            EXPECT_EQ(items[i]->title(), titles[i]) << i;
        }
        // Names are compared as optionals, so an item without an action matches a nullptr entry
        // and a missing action does not pass for an empty name.
        EXPECT_EQ(items[i]->action() ? std::optional<std::string_view>(items[i]->action()->name()) : std::nullopt,
            actions[i] ? std::optional<std::string_view>(actions[i]) : std::nullopt)
            << i;
        EXPECT_EQ(items[i]->keyEquivalent(), "") << i;
    }
}

// worldClocks: an item right below the calendar with a row a zone, refreshed at each opening, the same lines in
// the exported menu and in the status item's tooltip; the item goes when the list is emptied.
TEST_F(AppDelegateTest, WorldClocksShowBelowTheCalendarAndInTheToolTip)
{
    clock->set(localTime(2027, 1, 4, 14, 30));
    store()->setObject(std::vector<std::string> { "Asia/Tokyo", "Asia/Kolkata" }, settings::worldClocks);
    auto delegate = launch();
    const auto& items = delegate->menu()->items();
    ASSERT_EQ(items.size(), 10u);
    auto clocks = std::dynamic_pointer_cast<WorldClocksView>(items[1]->view());
    ASSERT_TRUE(clocks);
    EXPECT_EQ(items[1], delegate->worldClocks().item());
    // Both zones are past midnight at 14:30 local time: 14 hours on is 28:30, so 4:30 the next
    // day, and 10 hours 30 minutes on is 25:00, so 1:00 the next day.
    const std::vector<std::string> lines { "Tokyo  4:30AM, Tomorrow (+14 h)",
        "Kolkata  1:00AM, Tomorrow (+10 h 30 min)" };
    std::vector<std::string> plain;
    for (const auto& item : items[1]->plainItems())
        plain.push_back(item->title());
    EXPECT_EQ(plain, lines);
    EXPECT_EQ(delegate->statusItem()->button()->toolTip(), lines[0] + "\n" + lines[1]);

    clock->set(localTime(2027, 1, 4, 8, 0));
    // Opening the menu brings the readings up to date in the view fetched earlier. From 8:00, 14
    // hours on is 22:00 of the same day, so the day offset falls to 0.
    delegate->menu()->openOffscreen();
    EXPECT_EQ(clocks->readings().front().time, "10:00PM");
    EXPECT_EQ(clocks->readings().front().dayOffset, 0);
    delegate->menu()->cancelTracking();

    store()->setObject(std::vector<std::string> {}, settings::worldClocks);
    EXPECT_EQ(delegate->menu()->items().size(), 9u);
    EXPECT_FALSE(delegate->menu()->indexOfItem(delegate->worldClocks().item()));
    EXPECT_EQ(delegate->statusItem()->button()->toolTip(), "");
    // The item returns to index 1, its former place, without a new launch.
    store()->setObject(std::vector<std::string> { "Europe/Paris" }, settings::worldClocks);
    EXPECT_EQ(delegate->menu()->indexOfItem(delegate->worldClocks().item()), 1u);
}

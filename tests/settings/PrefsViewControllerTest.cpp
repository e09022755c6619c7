#include <app/AppDelegate.h>
#include <settings/PreferenceKeys.h>
#include <settings/PrefsViewController.h>

#include <platform/core/Application.h>
#include <platform/core/Locale.h>
#include <platform/core/qt/Translations.h>
#include <platform/ui/Window.h>
#include <platform/ui/qt/WidgetAdoption.h>

#include <support/StoreFixture.h>

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace platform;
using testing_support::StoreFixture;

namespace {

class PrefsViewControllerTest : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        clock->set(localTime(2017, 3, 7, 14, 5, 30));
        delegate = std::make_shared<AppDelegate>();
        Application::sharedApplication().setDelegate(delegate);
        delegate->applicationDidFinishLaunching(Notification {});
    }
    void TearDown() override
    {
        if (delegate->prefsWindowController())
            delegate->prefsWindowController()->window()->close();
        delegate->applicationWillTerminate(Notification {});
        Application::sharedApplication().setDelegate(nullptr);
        StoreFixture::TearDown();
    }
    std::shared_ptr<PrefsViewController> open()
    {
        delegate->openFmtWindow();
        if (!delegate->prefsWindowController())
            return nullptr;
        return std::dynamic_pointer_cast<PrefsViewController>(
            delegate->prefsWindowController()->window()->contentViewController());
    }
    static void click(const std::weak_ptr<Button>& box)
    {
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
    store()->removeObjectForKey(settings::showEvents);
    auto controller = open();
    ASSERT_TRUE(controller);
    auto window = delegate->prefsWindowController()->window();
    EXPECT_EQ(window->title(), "Velmora Preferences");
    EXPECT_EQ(window->styleMask() & StyleMaskResizable, 0u);
    EXPECT_EQ(controller->dateFormat.lock()->stringValue(), "EEE h:mm aa");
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
    field->setStringValue("");
    editor->setFocus();
    QTest::keyClicks(editor, "HH:mm:ss");
    EXPECT_EQ(controller->sampleDate.lock()->stringValue(), "14:05:30");
    EXPECT_EQ(store()->stringForKey(settings::dateFormat), std::optional<std::string>("EEE h:mm aa"));
    delegate->updateTime();
    EXPECT_EQ(delegate->statusItem()->button()->title(), "Tue 2:05 PM");

    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(store()->stringForKey(settings::dateFormat), std::optional<std::string>("HH:mm:ss"));
    delegate->updateTime();
    EXPECT_EQ(delegate->statusItem()->button()->title(), "14:05:30");
}

TEST_F(PrefsViewControllerTest, ClosingTheWindowStoresThePatternAndStopsTheSample)
{
    auto controller = open();
    ASSERT_TRUE(controller);
    auto field = controller->dateFormat.lock();
    field->setStringValue("");
    controller->controlTextDidChange(*field);
    EXPECT_EQ(controller->sampleDate.lock()->stringValue(), "") << "an empty pattern gives an empty sample";
    delegate->prefsWindowController()->window()->close();
    EXPECT_EQ(store()->stringForKey(settings::dateFormat), std::optional<std::string>(""));
    EXPECT_FALSE(controller->timer()->isValid());
}

TEST_F(PrefsViewControllerTest, EachCheckboxStoresItsKeyAndThePanelFollows)
{
    auto controller = open();
    ASSERT_TRUE(controller);
    auto button = delegate->statusItem()->button();
    click(controller->iconCheckbox);
    EXPECT_FALSE(store()->boolForKey(settings::showIcon));
    EXPECT_EQ(button->imagePosition(), ImagePosition::NoImage);
    click(controller->iconCheckbox);
    EXPECT_TRUE(store()->boolForKey(settings::showIcon));
    EXPECT_EQ(button->imagePosition(), ImagePosition::ImageLeft);

    click(controller->loginCheckbox);
    EXPECT_TRUE(store()->boolForKey(settings::startAtLogin));
    std::string entry
        = std::string(std::getenv("XDG_CONFIG_HOME")) + "/autostart/" + delegate->launcherAppId() + ".desktop";
    EXPECT_NE(testing_support::readFile(entry).find("X-GNOME-Autostart-enabled=true"), std::string::npos);
    click(controller->loginCheckbox);
    EXPECT_FALSE(store()->boolForKey(settings::startAtLogin));
    EXPECT_EQ(testing_support::readFile(entry), "");

    click(controller->upcomingCheckbox);
    EXPECT_FALSE(store()->boolForKey(settings::showEvents));

    Button other;
    other.setTitle("Something else");
    other.setButtonType(ButtonType::Switch);
    other.setState(1);
    store()->removeObjectForKey(settings::showEvents);
    controller->checkboxPressed(&other);
    EXPECT_FALSE(store()->objectForKey(settings::showEvents).has_value());
    EXPECT_FALSE(store()->objectForKey("Something else").has_value());
}

TEST_F(PrefsViewControllerTest, EachOpeningMakesItsOwnController)
{
    auto first = open();
    auto firstWindow = delegate->prefsWindowController()->window();
    store()->setObject(std::string("HH"), settings::dateFormat);
    auto second = open();
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_NE(firstWindow, delegate->prefsWindowController()->window());
    EXPECT_EQ(second->dateFormat.lock()->stringValue(), "HH") << "each reads the store afresh";
    firstWindow->close();
}

TEST_F(PrefsViewControllerTest, TheCalendarsSectionShowsTheDefaultFolderUntilTheKeyIsSet)
{
    auto controller = open();
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->calendarPathsShown(), EventStore::defaultCalendarPaths());
    store()->setObject(std::vector<std::string> { "~/calendars", "/nowhere/at/all.ics" }, "calendarPaths");
    auto again = open();
    EXPECT_EQ(again->calendarPathsShown(), (std::vector<std::string> { "~/calendars", "/nowhere/at/all.ics" }));
    auto list = again->calendarPaths.lock();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->items().size(), 2u);
    EXPECT_TRUE(list->items()[1].marked) << "a path that does not exist is marked";
    list->setSelectedIndex(0);
    again->removeCalendar(nullptr);
    EXPECT_EQ(store()->stringArrayForKey("calendarPaths"),
        (std::optional<std::vector<std::string>>({ "/nowhere/at/all.ics" })));
}

// The week's settings: the first weekday picked from the region's or one of the seven, and two switches.
TEST_F(PrefsViewControllerTest, TheWeekSettingsShowAndStoreTheirKeys)
{
    auto controller = open();
    ASSERT_TRUE(controller);
    auto popUp = controller->firstWeekdayPopUp.lock();
    ASSERT_TRUE(popUp);
    EXPECT_EQ(popUp->itemTitles(),
        (std::vector<std::string> {
            "Region default (Sunday)", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday" }));
    EXPECT_EQ(popUp->indexOfSelectedItem(), 1u) << "absent is Sunday";
    EXPECT_FALSE(store()->objectForKey(settings::firstWeekday)) << "showing stores nothing";
    for (std::size_t index : { 2u, 0u, 7u }) {
        popUp->selectItemAtIndex(index);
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
    EXPECT_EQ(container->frame().size.width, 181);
    EXPECT_EQ(container->subviews().front()->frame().size.width, 171);
    click(controller->weekNumbersCheckbox);
    EXPECT_EQ(delegate->calendarItem()->view()->frame().size.width, 160);
}

// Translated, the checkboxes still tell their keys by their titles, as the interface file shows them.
TEST_F(PrefsViewControllerTest, TranslatedTitlesStillNameTheirKeys)
{
    Locale::overrideCurrentLocale(std::string("de_DE"));
    Translations::install();
    auto controller = open();
    ASSERT_TRUE(controller);
    EXPECT_EQ(delegate->prefsWindowController()->window()->title(), "Velmora-Einstellungen");
    EXPECT_EQ(controller->iconCheckbox.lock()->title(), "Symbol anzeigen");
    EXPECT_EQ(controller->weekNumbersCheckbox.lock()->title(), "Kalenderwochen anzeigen");
    EXPECT_EQ(controller->firstWeekdayPopUp.lock()->itemTitles().front(), "Wie in der Region (Montag)");
    click(controller->iconCheckbox);
    click(controller->weekNumbersCheckbox);
    click(controller->loginCheckbox);
    EXPECT_FALSE(store()->boolForKey(settings::showIcon));
    EXPECT_TRUE(store()->boolForKey(settings::showWeekNumbers));
    EXPECT_TRUE(store()->boolForKey(settings::startAtLogin));
    Locale::overrideCurrentLocale(std::string("en_US"));
    Translations::install();
}

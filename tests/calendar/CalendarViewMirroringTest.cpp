// Right to left (Arabic, Hebrew, Persian as the interface's or the region's language) the calendar and the
// rows under it are mirrored where they are drawn, as GNOME's and Plasma's calendars are: the week's first day
// and the title at the right, the week numbers right of the grid, the back button at the right pointing
// right, the rows' texts from the right. Left-to-right locales stay as they were.
#include <calendar/CalendarView.h>

#include <platform/core/DistributedNotificationCenter.h>
#include <platform/core/Locale.h>
#include <platform/core/qt/Translations.h>
#include <platform/ui/Menu.h>
#include <platform/ui/qt/WidgetAdoption.h>

#include <support/StoreFixture.h>

#include <QWidget>

#include <gtest/gtest.h>

using namespace platform;
using testing_support::StoreFixture;

namespace {

class CalendarViewMirroringTest : public StoreFixture {
protected:
    void TearDown() override
    {
        StoreFixture::TearDown();
        Translations::install();
    }
    // The view in a container, as the menu holds it, in a locale's direction.
    std::shared_ptr<CalendarView> make(const std::string& locale)
    {
        Locale::overrideCurrentLocale(locale);
        Translations::install();
        container = std::make_shared<View>(makeRect(0, 0, 181, 150));
        auto view = CalendarView::initWithFrame(makeRect(5, -2, 150, 150));
        container->addSubview(view);
        return view;
    }
    static int left(const View& view) { return widgetOf(view)->geometry().left(); }
    std::shared_ptr<View> container;
};

} // namespace

TEST_F(CalendarViewMirroringTest, RightToLeftLocalesAreMirrored)
{
    struct Case {
        const char* locale;
        bool mirrored;
    } cases[] = { { "ar_EG", true }, { "he_IL", true }, { "fa_IR", true }, { "en_US", false }, { "de_DE", false },
        { "en_US@calendar=hebrew", false }, { "az_Arab_IR", true } };
    store()->setBool(true, "showWeekNumbers");
    for (const auto& c : cases) {
        auto view = make(c.locale);
        const auto& weekdays = view->weekdayLabels();
        const auto& days = view->days();
        EXPECT_EQ(left(*weekdays.front()) > left(*weekdays.back()), c.mirrored) << c.locale;
        EXPECT_EQ(left(*days.front()) > left(*days[6]), c.mirrored) << c.locale;
        EXPECT_EQ(left(*view->weekNumberLabels().front()) > left(*days.front()), c.mirrored) << c.locale;
        EXPECT_EQ(left(*view->monthLabel()) > left(*view->backButton()), c.mirrored) << c.locale;
        EXPECT_EQ(left(*view->backButton()) > left(*view->forwardButton()), c.mirrored) << c.locale;
        // The back button points the way it goes: outwards, at the end where the week begins.
        EXPECT_EQ(view->backButton()->attributedTitle().string(), c.mirrored ? "\u25B6" : "\u25C0") << c.locale;
        // The frames the program sets count from the left either way; only their drawing is mirrored.
        EXPECT_LT(weekdays.front()->frame().origin.x, weekdays.back()->frame().origin.x) << c.locale;
    }
}

// A region of the other direction chosen while the program runs mirrors the calendar in the menu at once, as the
// start does, and back again.
TEST_F(CalendarViewMirroringTest, ARegionChangedWhileRunningMirrorsTheCalendar)
{
    auto view = make("en_US");
    Menu menu;
    menu.addItemWithTitle("cal", std::nullopt, "")->setView(container);
    auto change = [&](const std::string& locale) {
        Locale::overrideCurrentLocale(locale);
        Translations::install();
        DistributedNotificationCenter::defaultCenter().deliverLocally(
            Notification::of(CurrentLocaleDidChangeNotification));
    };
    for (bool mirrored : { true, false }) {
        change(mirrored ? "ar_EG" : "en_US");
        const auto& weekdays = view->weekdayLabels();
        EXPECT_EQ(left(*weekdays.front()) > left(*weekdays.back()), mirrored);
        EXPECT_EQ(left(*view->backButton()) > left(*view->forwardButton()), mirrored);
        EXPECT_EQ(view->backButton()->attributedTitle().string(), mirrored ? "\u25B6" : "\u25C0");
        EXPECT_EQ(view->forwardButton()->attributedAlternateTitle().string(), mirrored ? "\u25C0" : "\u25B6");
    }
}

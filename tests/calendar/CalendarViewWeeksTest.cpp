// Where the week begins and which week it is: the grid and the week-number column against Python's calendar
// module (MonthGrids.inc, made at build time), and the layout with and without the column.
#include <calendar/CalendarView.h>

#include <settings/PreferenceKeys.h>

#include <platform/core/Locale.h>
#include <platform/ui/MenuStyle.h>

#include <support/StoreFixture.h>

#include <gtest/gtest.h>

#include <MonthGrids.inc>

#include <string>
#include <vector>

using namespace platform;
using testing_support::StoreFixture;

namespace {

// The first weekday is stored as a number from 1 for Sunday to 7 for Saturday, with 0 for the
// region's own. Tests write it to the store and then have the view update, since storing it does
// not redraw anything by itself here.
class CalendarViewWeeksTest : public StoreFixture {
protected:
    std::shared_ptr<CalendarView> make(const std::string& locale)
    {
        Locale::overrideCurrentLocale(locale);
        return CalendarView::initWithFrame(makeRect(5, -2, 150, 150));
    }
    // The 15th exists in each month, so no date overflows. calendarUpdated also applies a first
    // weekday stored since the last update, so setFirstWeekday has to come before this call.
    void show(CalendarView& view, int year, int month)
    {
        view.setDateValue(Date(localTime(year, month, 15)));
        view.calendarUpdated();
    }
    // Takes a list of labels and not the view, so that it serves the day cells and the week
    // numbers alike.
    static std::vector<int> numbers(const std::vector<std::shared_ptr<TextField>>& labels)
    {
        std::vector<int> result;
        for (const auto& label : labels)
            result.push_back(std::stoi(label->stringValue()));
        return result;
    }
    static std::string initials(const CalendarView& view)
    {
        std::string text;
        for (const auto& label : view.weekdayLabels())
            text += label->stringValue();
        return text;
    }
    void setFirstWeekday(double weekday) { store()->setObject(weekday, settings::firstWeekday); }
};

} // namespace

// One view goes through all the expected grids, so a changed weekday must reorder the existing
// labels and cells. The table of initials is indexed by weekday minus 1: 2, Monday, picks
// "MTWTFSS".
TEST_F(CalendarViewWeeksTest, GridsBeginOnTheChosenWeekday)
{
    auto view = make("en_US");
    const char* initialsFrom[] = { "SMTWTFS", "MTWTFSS", "TWTFSSM", "WTFSSMT", "TFSSMTW", "FSSMTWT", "SSMTWTF" };
    for (const auto& expected : expectedGrids) {
        setFirstWeekday(expected.firstWeekday);
        show(*view, expected.year, expected.month);
        std::vector<int> days(std::begin(expected.days), std::end(expected.days));
        EXPECT_EQ(numbers(view->days()), days)
            << expected.year << "-" << expected.month << " from weekday " << expected.firstWeekday;
        EXPECT_EQ(initials(*view), initialsFrom[expected.firstWeekday - 1]);
    }
}

// The regions cover three starts: Sunday in the US, Monday in Germany and Britain, Saturday in
// Egypt. The update after storing 0 is needed because the view was built before it.
TEST_F(CalendarViewWeeksTest, ZeroTakesTheFirstWeekdayOfTheRegion)
{
    struct Case {
        const char* locale;
        const char* initials;
    } cases[] = { { "en_US", "SMTWTFS" }, { "de_DE", "MDMDFSS" }, { "en_GB", "MTWTFSS" },
        { "ar_EG", "\u0633\u062d\u0646\u062b\u0631\u062e\u062c" } };
    for (const auto& c : cases) {
        auto view = make(c.locale);
        setFirstWeekday(0);
        view->calendarUpdated();
        EXPECT_EQ(initials(*view), c.initials) << c.locale;
    }
}

// German is used because its own week begins on Monday: a Sunday start then shows that bad values
// do not fall back to the region, as 0 does. 8 and -1 are out of range, 2.5 is not whole, and "2"
// is text, not a number.
TEST_F(CalendarViewWeeksTest, AbsentOrUnusableValuesStartOnSunday)
{
    auto view = make("de_DE");
    show(*view, 2016, 10);
    EXPECT_EQ(initials(*view), "SMDMDFS");
    for (DefaultsValue stored : { DefaultsValue(8.0), DefaultsValue(-1.0), DefaultsValue(2.5), DefaultsValue("2") }) {
        store()->setObject(stored, settings::firstWeekday);
        view->calendarUpdated();
        EXPECT_EQ(initials(*view), "SMDMDFS");
        EXPECT_EQ(view->days()[6]->stringValue(), "1") << "1 October 2016 is a Saturday";
    }
}

TEST_F(CalendarViewWeeksTest, TodayIsMarkedInTheShiftedGrid)
{
    clock->set(localTime(2016, 10, 15));
    auto view = make("en_US");
    setFirstWeekday(2);
    // Opening the menu must apply the new first weekday as well as the mark; no other update is
    // called after the setting is stored.
    view->menuWillOpen();
    // Saturday 1 October 2016 stands in column 5 from Monday: the 15th is cell 19.
    std::vector<int> marked;
    for (std::size_t k = 0; k < view->days().size(); ++k)
        if (view->days()[k]->textColor() == MenuStyle::highlightColor())
            marked.push_back(static_cast<int>(k));
    EXPECT_EQ(marked, std::vector<int> { 19 });
}

TEST_F(CalendarViewWeeksTest, WeekNumbersFollowTheLocalesRules)
{
    // The setting has to be stored before the view is made, since the column is created with the
    // view.
    store()->setBool(true, settings::showWeekNumbers);
    struct Case {
        const char* locale;
        bool iso;
    } cases[] = { { "de_DE", true }, { "en_US", false } };
    for (const auto& c : cases) {
        auto view = make(c.locale);
        // Six labels, one for each grid row, are required before their numbers are compared with
        // the six expected weeks.
        ASSERT_EQ(view->weekNumberLabels().size(), 6u);
        for (const auto& expected : expectedWeeks) {
            setFirstWeekday(expected.firstWeekday);
            show(*view, expected.year, expected.month);
            const int* weeks = c.iso ? expected.iso : expected.us;
            EXPECT_EQ(numbers(view->weekNumberLabels()), std::vector<int>(weeks, weeks + 6))
                << c.locale << " " << expected.year << "-" << expected.month << " from weekday "
                << expected.firstWeekday;
        }
    }
    // Checked by hand: 1 January 2027 is a Friday, in ISO week 53 of 2026; in the US it begins week 1.
    auto german = make("de_DE");
    // With 0 the German rows begin on Monday: the first runs from 28 December to 3 January and is
    // week 53. The setting also holds for the American view below, whose first row runs from
    // Sunday 27 December to 2 January and is week 1.
    setFirstWeekday(0);
    show(*german, 2027, 1);
    EXPECT_EQ(numbers(german->weekNumberLabels()), (std::vector<int> { 53, 1, 2, 3, 4, 5 }));
    auto american = make("en_US");
    show(*american, 2027, 1);
    EXPECT_EQ(numbers(american->weekNumberLabels()), (std::vector<int> { 1, 2, 3, 4, 5, 6 }));
}

// The plain view is made before the setting is stored and stays without a column afterwards. That
// allows both layouts to be compared side by side: 150 points become 171, one column of 21 more.
TEST_F(CalendarViewWeeksTest, TheColumnWidensTheViewByOneColumn)
{
    auto plain = make("en_US");
    store()->setBool(true, settings::showWeekNumbers);
    auto numbered = make("en_US");
    EXPECT_EQ(plain->frame(), makeRect(5, -2, 150, 150));
    EXPECT_TRUE(plain->weekNumberLabels().empty());
    EXPECT_EQ(numbered->frame(), makeRect(5, -2, 171, 150));
    EXPECT_EQ(numbered->subviews().size(), plain->subviews().size() + 6);
    for (std::size_t row = 0; row < 6; ++row) {
        Rect cell = numbered->weekNumberLabels()[row]->frame();
        EXPECT_EQ(cell.origin.x, 0);
        EXPECT_EQ(cell.size.width, 21);
        // Cell row * 7 is the first day of its row, so each week number must share that day's
        // baseline position.
        EXPECT_EQ(cell.origin.y, numbered->days()[row * 7]->frame().origin.y);
        EXPECT_EQ(numbered->weekNumberLabels()[row]->textColor(), MenuStyle::dimmedColor());
    }
    // Everything else moves right by the column; the title stays at the left and may grow towards the buttons.
    for (std::size_t k = 0; k < 42; ++k)
        EXPECT_EQ(numbered->days()[k]->frame().origin.x, plain->days()[k]->frame().origin.x + 21);
    EXPECT_EQ(numbered->weekdayLabels()[0]->frame().origin.x, 21);
    EXPECT_EQ(numbered->forwardButton()->frame().origin.x, plain->forwardButton()->frame().origin.x + 21);
    EXPECT_EQ(numbered->backButton()->frame().origin.x, plain->backButton()->frame().origin.x + 21);
    // An unchanged title frame, with the buttons 21 points further right, leaves that much more
    // room between them.
    EXPECT_EQ(numbered->monthLabel()->frame(), plain->monthLabel()->frame());
}

// The day focus of the month grid from the keyboard: arrows by a day and a week, Page Up and Page Down by a
// month (to the last day of a shorter one), Home to today; the shown month follows the focused day into the
// months beside it, Left and Right swap right to left, and Return or Space chooses the day as a click does.
#include <calendar/CalendarView.h>

#include <platform/core/Locale.h>
#include <platform/core/qt/Translations.h>
#include <settings/PreferenceKeys.h>

#include <support/StoreFixture.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace platform;
using testing_support::StoreFixture;

namespace {

struct Day {
    int year;
    int month;
    int day;
};

class CalendarViewKeyboardTest : public StoreFixture {
protected:
    void TearDown() override
    {
        StoreFixture::TearDown();
        Translations::install();
    }
    std::shared_ptr<CalendarView> make(const std::string& locale, Day today)
    {
        Locale::overrideCurrentLocale(locale);
        Translations::install();
        clock->set(localTime(today.year, today.month, today.day));
        // Weeks begin on the locale's first weekday.
        store()->setObject(0.0, settings::firstWeekday);
        return CalendarView::initWithFrame(makeRect(5, -2, 150, 150));
    }
    static Date start(Day day) { return Date(localTime(day.year, day.month, day.day, 0)); }
    // The focused day's place in the grid: its column from the grid's first weekday, or -1 when no cell holds it.
    static int column(CalendarView& view)
    {
        auto cell = view.dayCellOfDate(*view.focusedDate());
        auto found = std::find(view.days().begin(), view.days().end(), cell);
        return cell ? static_cast<int>(found - view.days().begin()) % 7 : -1;
    }
};

} // namespace

TEST_F(CalendarViewKeyboardTest, TheFocusMovesByDaysWeeksAndMonthsAndTheShownMonthFollows)
{
    const struct Case {
        const char* locale;
        Day today;
        std::vector<Key> keys;
        Day focused;
        int column;
    } cases[] = {
        // Across the first and the last day of the month, into the months beside it.
        { "en_US", { 2027, 1, 1 }, { Key::Left }, { 2026, 12, 31 }, 4 },
        { "en_US", { 2027, 1, 31 }, { Key::Right }, { 2027, 2, 1 }, 1 },
        { "en_US", { 2027, 1, 3 }, { Key::Up }, { 2026, 12, 27 }, 0 },
        { "en_US", { 2027, 1, 31 }, { Key::Down }, { 2027, 2, 7 }, 0 },
        { "en_US", { 2027, 1, 15 }, { Key::Down, Key::Down, Key::Up, Key::Right }, { 2027, 1, 23 }, 6 },
        // From the week's last column to the next row's first.
        { "en_US", { 2027, 1, 2 }, { Key::Right }, { 2027, 1, 3 }, 0 },
        // A month on keeps the day, or takes the last of a shorter month.
        { "en_US", { 2027, 1, 31 }, { Key::PageDown }, { 2027, 2, 28 }, 0 },
        { "en_US", { 2024, 1, 31 }, { Key::PageDown }, { 2024, 2, 29 }, 4 },
        { "en_US", { 2027, 3, 31 }, { Key::PageUp }, { 2027, 2, 28 }, 0 },
        { "en_US", { 2027, 1, 15 }, { Key::PageUp }, { 2026, 12, 15 }, 2 },
        { "en_US", { 2027, 1, 15 }, { Key::PageDown, Key::PageDown, Key::Right, Key::Home }, { 2027, 1, 15 }, 5 },
        // A week from Monday: Sunday ends the row, and Left from Monday goes back to it.
        { "de_DE", { 2027, 1, 4 }, { Key::Left }, { 2027, 1, 3 }, 6 },
        { "de_DE", { 2027, 1, 3 }, { Key::Right }, { 2027, 1, 4 }, 0 },
        // Right to left the day after stands at the left: Left goes on, Right back.
        { "ar_EG", { 2027, 1, 31 }, { Key::Left }, { 2027, 2, 1 }, 2 },
        { "ar_EG", { 2027, 1, 1 }, { Key::Right }, { 2026, 12, 31 }, 5 },
        { "he_IL", { 2027, 1, 1 }, { Key::Right, Key::Up }, { 2026, 12, 24 }, 4 },
    };
    for (const Case& c : cases) {
        auto view = make(c.locale, c.today);
        for (Key key : c.keys)
            EXPECT_TRUE(view->keyDown(KeyEvent { key })) << c.locale;
        ASSERT_TRUE(view->focusedDate()) << c.locale;
        const Day& f = c.focused;
        EXPECT_EQ(*view->focusedDate(), start(f)) << c.locale << " " << f.year << "-" << f.month << "-" << f.day;
        auto calendar = Calendar::currentCalendar();
        EXPECT_EQ(calendar->compareDate(view->dateValue(), start(f), CalendarUnit::Month), ComparisonResult::Same)
            << c.locale << ": the shown month follows the focused day";
        EXPECT_EQ(column(*view), c.column) << c.locale << " " << f.year << "-" << f.month << "-" << f.day;
    }
}

// Return and Space choose the focused day as a click on its cell does: another day shows its events, today the
// upcoming ones again. Before the keyboard moved in the grid they are left to the menu.
TEST_F(CalendarViewKeyboardTest, ReturnAndSpaceChooseTheFocusedDay)
{
    auto view = make("en_US", { 2027, 1, 4 });
    EXPECT_FALSE(view->keyDown(KeyEvent { Key::Return }));
    EXPECT_FALSE(view->selectedDate());

    view->keyDown(KeyEvent { Key::Right });
    EXPECT_TRUE(view->keyDown(KeyEvent { Key::Return }));
    ASSERT_TRUE(view->selectedDate());
    EXPECT_EQ(*view->selectedDate(), start({ 2027, 1, 5 }));

    view->keyDown(KeyEvent { Key::PageDown });
    view->keyDown(KeyEvent { Key::Space });
    ASSERT_TRUE(view->selectedDate());
    EXPECT_EQ(*view->selectedDate(), start({ 2027, 2, 5 }));

    view->keyDown(KeyEvent { Key::PageUp });
    view->keyDown(KeyEvent { Key::Left });
    view->keyDown(KeyEvent { Key::Return });
    EXPECT_FALSE(view->selectedDate()) << "today's day shows the upcoming events again";

    view->menuWillOpen();
    EXPECT_FALSE(view->focusedDate()) << "each opening starts afresh";

    // A day chosen with the pointer is where the keyboard starts when it comes to the calendar.
    auto clicked = make("en_US", { 2027, 1, 4 });
    clicked->dayCellAction(clicked->dayCellOfDate(start({ 2027, 1, 11 })).get());
    clicked->didBecomeFirstResponder();
    ASSERT_TRUE(clicked->focusedDate());
    EXPECT_EQ(*clicked->focusedDate(), start({ 2027, 1, 11 }));
}

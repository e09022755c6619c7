/*
 * Drives the month calendar view with a fixed clock and reads back its grid, marks, title,
 * buttons, colours and spoken labels. The clock decides which day is today, while the view's date
 * value decides which month is shown, and much of what is checked here comes from keeping the two
 * apart. A test sets the clock, builds the view, moves it by date, button, key, wheel or
 * notification, and then compares the 42 day cells by index, row by row from the top left. The
 * clock, the locale and the appearance value lie outside the view, so they must be set before the
 * call that makes the view read them.
 */
#include <calendar/CalendarView.h>

#include <platform/core/DistributedNotificationCenter.h>
#include <platform/defaults/UserDefaults.h>
#include <platform/ui/MenuStyle.h>

#include <support/StoreFixture.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;
using testing_support::StoreFixture;

namespace {

// Marked takes precedence: today among the days of a neighbouring month counts as Marked, not
// Dimmed.
enum class Style { Dimmed, Month, Marked };

class CalendarViewTest : public StoreFixture {
protected:
    // The clock goes first because the new view already shows the clock's month: the title test
    // reads "Jan 2017" straight after this call.
    std::shared_ptr<CalendarView> make(int year, int month, int day)
    {
        clock->set(localTime(year, month, day));
        return CalendarView::initWithFrame(makeRect(5, -2, 150, 150));
    }
    // Moves the view to another month while the clock, and with it today, stays as it was. The
    // date is set before the updates, which draw from it.
    void show(CalendarView& view, int year, int month, int day)
    {
        view.setDateValue(Date(localTime(year, month, day)));
        view.updateDays();
        view.updateMonthLabel();
        view.updateButtons();
    }
    // std::stoi throws on an empty cell, so a blank day fails the test instead of being skipped.
    static std::vector<int> numbers(const CalendarView& view)
    {
        std::vector<int> result;
        for (const auto& cell : view.days())
            result.push_back(std::stoi(cell->stringValue()));
        return result;
    }
    // Also checks the font on the way: bold goes with the highlight colour and with no other. The
    // highlight is tested first, so a cell outside the month can still come back as Marked.
    static Style style(const TextField& cell)
    {
        if (cell.textColor() == MenuStyle::highlightColor()) {
            EXPECT_TRUE(cell.font().isBold());
            return Style::Marked;
        }
        EXPECT_FALSE(cell.font().isBold());
        return cell.textColor() == MenuStyle::dimmedColor() ? Style::Dimmed : Style::Month;
    }
    // Gives the indexes of the marked cells, where k / 7 is the row and k % 7 the column: 20 is
    // the last column of the third row. A list lets a second mark show up as a failure.
    static std::vector<int> marked(const CalendarView& view)
    {
        std::vector<int> cells;
        for (std::size_t k = 0; k < view.days().size(); ++k)
            if (style(*view.days()[k]) == Style::Marked)
                cells.push_back(static_cast<int>(k));
        return cells;
    }
    // Both ends are included: sequence(25, 30) gives six days. A start past the end gives an empty
    // list.
    static std::vector<int> sequence(int from, int to)
    {
        std::vector<int> s;
        for (int i = from; i <= to; ++i)
            s.push_back(i);
        return s;
    }
    static std::vector<int> join(std::initializer_list<std::vector<int>> parts)
    {
        std::vector<int> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }
    // Light is stored as no value at all, not as a word. The view is not told here; a caller has
    // to open the menu or deliver the theme notification before reading colours.
    void setDark(bool dark)
    {
        UserDefaults::setSystemValue("AppleInterfaceStyle", dark ? std::optional<std::string>("Dark") : std::nullopt);
    }
};

} // namespace

// The expected frames are built from the fonts' line heights, so the test holds whatever fonts are
// installed. The y axis points up, so later rows have smaller y values.
TEST_F(CalendarViewTest, TheStandardFrameGivesTheFixedGeometry)
{
    auto view = make(2016, 10, 15);
    double L = MenuStyle::lineHeightForFont(Font::systemFontOfSize(9));
    double wh = MenuStyle::lineHeightForFont(Font::boldSystemFontOfSize(9));
    double h = MenuStyle::lineHeightForFont(Font::boldSystemFontOfSize(Font::smallSystemFontSize()));

    ASSERT_EQ(view->weekdayLabels().size(), 7u);
    ASSERT_EQ(view->days().size(), 42u);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(view->weekdayLabels()[static_cast<std::size_t>(i)]->frame(), makeRect(i * 21, 108, 21, wh));
    // Cell 20, for example, has column 20 % 7 = 6 and row 20 / 7 = 2, which puts it at x 126 and y
    // 88 - 2 * (L + 5).
    for (int k = 0; k < 42; ++k)
        EXPECT_EQ(
            view->days()[static_cast<std::size_t>(k)]->frame(), makeRect((k % 7) * 21, 88 - (k / 7) * (L + 5), 21, L));
    // The buttons are laid out from the right edge with 2 points between neighbours. The 148 is
    // the frame's height of 150 plus its y of -2, and the forward button sits half a point lower
    // than the other two.
    EXPECT_EQ(view->backButton()->frame(), makeRect(146 - 3 * h, 148 - h - 3, h, h));
    EXPECT_EQ(view->todayButton()->frame(), makeRect(148 - 2 * h, 148 - h - 3, h, h));
    EXPECT_EQ(view->forwardButton()->frame(), makeRect(150 - h, 148 - h - 3.5, h, h));
    // The title mixes two fonts, so its height is measured on a title made by the view itself and
    // not taken from one font's line height.
    double mh = view->makeMonthTitle("ph", "year").size().height;
    EXPECT_EQ(view->monthLabel()->frame(), makeRect(5, 148 - mh - 1, 70, mh));
    // Subviews in the order they were made: weekdays, days, buttons, title.
    ASSERT_EQ(view->subviews().size(), 7u + 42u + 3u + 1u);
    // The 7 weekday labels and 42 day cells fill indexes 0 to 48, so the buttons take 49 to 51 and
    // the title 52.
    EXPECT_EQ(view->subviews()[49], view->backButton());
    EXPECT_EQ(view->subviews()[52], view->monthLabel());
    // A whole line height keeps the row pitch of L + 5 on whole points.
    EXPECT_EQ(MenuStyle::lineHeightForFont(Font::systemFontOfSize(9)), std::round(L));
}

// With x at 40 the seventh column still begins at 6 * 21 = 126, because subviews are placed in the
// view's own coordinates. A width of 147 gives the same 21-point columns as 150, whose 3 spare
// points stay unused. The frame's y does count: 0 instead of -2 moves the weekday row from 108 to
// 110.
TEST_F(CalendarViewTest, ColumnsIgnoreTheFramesXAndStayWhole)
{
    clock->set(localTime(2016, 10, 15));
    auto view = CalendarView::initWithFrame(makeRect(40, 0, 147, 150));
    EXPECT_EQ(view->days()[6]->frame().origin.x, 126);
    EXPECT_EQ(view->days()[6]->frame().size.width, 21);
    EXPECT_EQ(view->weekdayLabels()[0]->frame().origin.y, 110);
}

// The four months cover the shapes a grid of 42 cells can take from Sunday. October 2016 begins on
// a Saturday, so 6 leading days, 31 of its own and 5 trailing ones fill it; February 2015 begins
// on a Sunday and leaves two whole rows, 14 days, to March.
TEST_F(CalendarViewTest, MonthGridsOfTheWorkedExamples)
{
    struct Case {
        const char* name;
        int year, month, day;
        std::vector<int> expected;
        int firstMonthCell, lastMonthCell;
    } cases[] = {
        { "January 2017", 2017, 1, 7, join({ sequence(1, 31), sequence(1, 11) }), 0, 30 },
        { "October 2016", 2016, 10, 15, join({ sequence(25, 30), sequence(1, 31), sequence(1, 5) }), 6, 36 },
        { "February 2015", 2015, 2, 10, join({ sequence(1, 28), sequence(1, 14) }), 0, 27 },
        { "August 2016", 2016, 8, 3, join({ { 31 }, sequence(1, 31), sequence(1, 10) }), 1, 31 },
    };
    auto view = make(2016, 10, 15);
    for (const auto& c : cases) {
        show(*view, c.year, c.month, c.day);
        EXPECT_EQ(numbers(*view), c.expected) << c.name;
        for (int k = 0; k < 42; ++k) {
            Style s = style(*view->days()[static_cast<std::size_t>(k)]);
            bool inMonth = k >= c.firstMonthCell && k <= c.lastMonthCell;
            // Dimmed must mean outside the month and not today. The clock stays at 15 October
            // 2016, so the mark appears in the October case alone, at cell 20.
            EXPECT_EQ(s == Style::Dimmed, !inMonth && s != Style::Marked) << c.name << " cell " << k;
        }
    }
}

// The mark follows the clock into the neighbouring months' days, but not into another year. The
// January 2016 grid shows 30 December 2015 in cell 3 and still marks nothing.
TEST_F(CalendarViewTest, TodayIsMarkedWhereverItShows)
{
    struct Case {
        const char* name;
        int todayYear, todayMonth, todayDay;
        int shownYear, shownMonth;
        std::vector<int> markedCells;
    } cases[] = {
        { "in the month", 2016, 10, 15, 2016, 10, { 20 } },
        { "among the leading days", 2016, 9, 28, 2016, 10, { 3 } },
        { "among the trailing days", 2016, 9, 3, 2016, 8, { 34 } },
        { "not across the year before", 2015, 12, 30, 2016, 1, {} },
        { "not across the year after", 2017, 1, 3, 2016, 12, {} },
        { "another month", 2016, 10, 15, 2016, 12, {} },
    };
    for (const auto& c : cases) {
        auto view = make(c.todayYear, c.todayMonth, c.todayDay);
        // The shown day is the 10th, which is not today in any case, so a mark that followed the
        // date value instead of the clock would be caught.
        show(*view, c.shownYear, c.shownMonth, 10);
        EXPECT_EQ(marked(*view), c.markedCells) << c.name;
    }
}

// A day that the target month lacks runs over into the month after it. One month on from 31
// January 2017 is 31 February, 3 days past the 28th, hence 3 March; in the leap year 2016 it is 2
// March. Going back from 31 March overflows in the same way and stays in March.
TEST_F(CalendarViewTest, MonthStepsCarryTheDay)
{
    struct Case {
        int year, month, day, step;
        int expectedYear, expectedMonth, expectedDay;
    } cases[] = {
        { 2017, 1, 15, -1, 2016, 12, 15 },
        { 2016, 12, 15, +1, 2017, 1, 15 },
        { 2017, 1, 31, +1, 2017, 3, 3 },
        { 2016, 1, 31, +1, 2016, 3, 2 },
        { 2017, 3, 31, -1, 2017, 3, 3 },
        { 2017, 3, 29, -1, 2017, 3, 1 },
        { 2017, 5, 30, -1, 2017, 4, 30 },
        { 2017, 1, 28, +1, 2017, 2, 28 },
    };
    auto view = make(2017, 1, 15);
    auto calendar = Calendar::currentCalendar();
    for (const auto& c : cases) {
        // Starting at 15:00 gives the hour check below something to find: a step that kept the
        // time of day would yield 15, not 0.
        view->setDateValue(Date(localTime(c.year, c.month, c.day, 15)));
        if (c.step < 0)
            view->backButton()->sendAction();
        else
            view->forwardButton()->sendAction();
        DateComponents got = calendar->components(CalendarView::dateUnitMask | CalendarUnit::Hour, view->dateValue());
        EXPECT_EQ(got.year, c.expectedYear) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(got.month, c.expectedMonth) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(got.day, c.expectedDay) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(got.hour, 0) << "a step lands at the start of the day";
    }
    // Back twice from 31 March: March stays for one press, then February.
    view->setDateValue(Date(localTime(2017, 3, 31)));
    // The first press goes from 31 March to 3 March by the overflow; from the 3rd the second press
    // reaches 3 February.
    view->backButton()->sendAction();
    EXPECT_EQ(view->monthLabel()->stringValue(), "Mar 2017");
    view->backButton()->sendAction();
    EXPECT_EQ(view->monthLabel()->stringValue(), "Feb 2017");
}

TEST_F(CalendarViewTest, ButtonColoursTellWhetherTheCurrentMonthIsShown)
{
    auto view = make(2016, 10, 15);
    // The colour is an optional that is dereferenced unchecked, so these titles must carry a
    // colour of their own, unlike the month title, which takes its label's.
    auto titleColour = [](const Button& b) { return *b.attributedTitle().attributesAtIndex(0).foregroundColor; };
    auto alternateColour
        = [](const Button& b) { return *b.attributedAlternateTitle().attributesAtIndex(0).foregroundColor; };
    view->menuWillOpen();
    EXPECT_EQ(titleColour(*view->todayButton()), MenuStyle::dimmedColor());
    EXPECT_EQ(alternateColour(*view->todayButton()), MenuStyle::dimmedColor());
    // The arrows keep their active colours in the current month too, since they lead somewhere
    // from there; the today button is dimmed because it would change nothing.
    for (const auto* button : { view->backButton().get(), view->forwardButton().get() }) {
        EXPECT_EQ(titleColour(*button), MenuStyle::primaryTextColor());
        EXPECT_EQ(alternateColour(*button), MenuStyle::highlightColor());
    }
    view->forwardButton()->sendAction();
    EXPECT_EQ(view->monthLabel()->stringValue(), "Nov 2016");
    EXPECT_EQ(titleColour(*view->todayButton()), MenuStyle::primaryTextColor());
    EXPECT_EQ(alternateColour(*view->todayButton()), MenuStyle::highlightColor());
    // The titles keep their fonts and characters.
    EXPECT_EQ(view->todayButton()->attributedTitle().string(), "\u25CF");
    EXPECT_EQ(view->todayButton()->attributedTitle().attributesAtIndex(0).font, Font::boldSystemFontOfSize(11));

    view->todayButton()->sendAction();
    EXPECT_EQ(view->monthLabel()->stringValue(), "Oct 2016");
    EXPECT_EQ(marked(*view), std::vector<int> { 20 });
    EXPECT_EQ(titleColour(*view->todayButton()), MenuStyle::dimmedColor());
}

// Cells 0, 10 and 20 are 25 September, 5 October and 15 October: one dimmed, one ordinary and one
// marked. Colours are named outright instead of through MenuStyle, so that the values of both
// appearances are pinned.
TEST_F(CalendarViewTest, TheAppearanceSwitchRecoloursEveryCell)
{
    auto view = make(2016, 10, 15);
    setDark(false);
    view->menuWillOpen();
    EXPECT_EQ(view->days()[0]->textColor(), Color::grayColor());
    EXPECT_EQ(view->days()[10]->textColor(), Color::blackColor());
    EXPECT_EQ(view->days()[20]->textColor(), Color::alternateSelectedControlColor());

    setDark(true);
    // The value is changed before the notification goes out, because the view picks its colours
    // anew on receiving it.
    DistributedNotificationCenter::defaultCenter().deliverLocally(
        Notification { "AppleInterfaceThemeChangedNotification", std::nullopt });
    EXPECT_EQ(view->days()[0]->textColor(), Color::lightGrayColor());
    EXPECT_EQ(view->days()[10]->textColor(), Color::colorWithWhite(1, 1));
    EXPECT_EQ(view->days()[20]->textColor(), Color::selectedControlColor());
    EXPECT_EQ(view->weekdayLabels()[3]->textColor(), Color::colorWithWhite(1, 1));
    EXPECT_EQ(view->monthLabel()->textColor(), Color::colorWithWhite(1, 1));
    EXPECT_EQ(*view->backButton()->attributedTitle().attributesAtIndex(0).foregroundColor, Color::colorWithWhite(1, 1));
    // The appearance is a system value and not part of the view, so it is put back to light here.
    setDark(false);
}

TEST_F(CalendarViewTest, TheTitleHasTwoFontRunsAndFollowsTheLocale)
{
    auto view = make(2017, 1, 7);
    AttributedString title = view->monthLabel()->attributedStringValue();
    EXPECT_EQ(title.string(), "Jan 2017");
    // In "Jan 2017" indexes 0 to 2 are the bold month and 4 to 7 the regular year. Index 3, the
    // space, is left open.
    EXPECT_EQ(title.attributesAtIndex(0).font, Font::boldSystemFontOfSize(Font::systemFontSize()));
    EXPECT_EQ(title.attributesAtIndex(2).font, Font::boldSystemFontOfSize(Font::systemFontSize()));
    EXPECT_EQ(title.attributesAtIndex(4).font, Font::systemFontOfSize(Font::systemFontSize()));
    EXPECT_EQ(title.attributesAtIndex(7).font, Font::systemFontOfSize(Font::systemFontSize()));
    // Without a colour in the text the label's textColor applies, so recolouring the label is
    // enough when the appearance changes.
    EXPECT_FALSE(view->makeMonthTitle("Jan", "2017").attributesAtIndex(0).foregroundColor.has_value())
        << "the title's colour is the label's";

    std::string initials;
    for (const auto& label : view->weekdayLabels())
        initials += label->stringValue();
    EXPECT_EQ(initials, "SMTWTFS");

    Locale::overrideCurrentLocale(std::string("de_DE"));
    DistributedNotificationCenter::defaultCenter().deliverLocally(
        Notification { "NSCurrentLocaleDidChangeNotification", std::nullopt });
    EXPECT_EQ(view->monthLabel()->stringValue(), "Jan. 2017");
    std::string after;
    for (const auto& label : view->weekdayLabels())
        after += label->stringValue();
    // The letters turn German but the row still begins with Sunday: a new locale alone does not
    // move the start of the week.
    EXPECT_EQ(after, "SMDMDFS") << "the initials follow the locale, as the title does";
}

// Two presses leave the view on December, then the clock passes midnight into November. Opening
// must take the month from the clock as it is now, neither December nor the October of the build;
// 1 November 2016 is a Tuesday, cell 2.
TEST_F(CalendarViewTest, OpeningTheMenuReturnsToTheCurrentMonthWithoutNewSubviews)
{
    auto view = make(2016, 10, 15);
    std::size_t count = view->subviews().size();
    view->forwardButton()->sendAction();
    view->forwardButton()->sendAction();
    clock->set(localTime(2016, 11, 1, 0, 0, 1));
    view->menuWillOpen();
    EXPECT_EQ(view->monthLabel()->stringValue(), "Nov 2016");
    EXPECT_EQ(marked(*view), std::vector<int> { 2 });
    EXPECT_EQ(view->subviews().size(), count);
}

// From the keyboard: Page Up a month back, Page Down a month on, Home back to today; Tab and Backtab are left to
// the menu, which moves on to the next row with them.
TEST_F(CalendarViewTest, TheKeyboardStepsByMonthAndHomeReturnsToToday)
{
    auto view = make(2016, 10, 15);
    EXPECT_TRUE(view->acceptsFirstResponder());
    auto month = [&] { return view->monthLabel()->stringValue(); };
    const struct {
        Key key;
        const char* shows;
    } steps[] = {
        { Key::PageDown, "Nov 2016" },
        { Key::PageDown, "Dec 2016" },
        { Key::PageUp, "Nov 2016" },
        { Key::PageUp, "Oct 2016" },
        { Key::PageUp, "Sep 2016" },
        { Key::Home, "Oct 2016" },
    };
    // The steps build on one another. The third Page Up goes to September, before today's month,
    // so Home has to come forward to October.
    for (const auto& step : steps) {
        EXPECT_TRUE(view->keyDown(KeyEvent { step.key }));
        EXPECT_EQ(month(), step.shows);
    }
    // False tells the caller that the key was not used. End counts among these keys although Home
    // is handled.
    for (Key menuKey : { Key::Tab, Key::Backtab, Key::End, Key::Other })
        EXPECT_FALSE(view->keyDown(KeyEvent { menuKey }));
}

// For a screen reader: a table of seven columns named by the month, its cells named by the locale's full dates,
// with today and the days of the neighbouring months said; the weekday initials and the short title are not
// read, the buttons by their names.
TEST_F(CalendarViewTest, AScreenReaderHearsTheMonthAndEveryDayByItsDate)
{
    auto view = make(2016, 10, 15);
    EXPECT_EQ(view->accessibilityRole(), AccessibilityRole::Table);
    EXPECT_EQ(view->accessibilityColumnCount(), 7u);
    EXPECT_EQ(view->accessibilityLabel(), "October 2016");
    // The cells are bound once and read again after Page Down, so their spoken labels must be
    // renewed along with the numbers.
    const auto& days = view->days();
    EXPECT_EQ(days[0]->accessibilityRole(), AccessibilityRole::Cell);
    EXPECT_EQ(days[0]->accessibilityLabel(), "Sunday, September 25, 2016, outside this month");
    EXPECT_EQ(days[6]->accessibilityLabel(), "Saturday, October 1, 2016");
    EXPECT_EQ(days[20]->accessibilityLabel(), "Saturday, October 15, 2016, today");
    EXPECT_EQ(days[41]->accessibilityLabel(), "Saturday, November 5, 2016, outside this month");
    EXPECT_EQ(view->monthLabel()->accessibilityRole(), AccessibilityRole::Ignored);
    for (const auto& label : view->weekdayLabels())
        EXPECT_EQ(label->accessibilityRole(), AccessibilityRole::Ignored);
    EXPECT_EQ(view->backButton()->accessibilityLabel(), "Previous month");
    EXPECT_EQ(view->todayButton()->accessibilityLabel(), "Today");
    EXPECT_EQ(view->forwardButton()->accessibilityLabel(), "Next month");

    view->keyDown(KeyEvent { Key::PageDown });
    EXPECT_EQ(view->accessibilityLabel(), "November 2016");
    EXPECT_EQ(days[2]->accessibilityLabel(), "Tuesday, November 1, 2016");
    EXPECT_EQ(days[0]->accessibilityLabel(), "Sunday, October 30, 2016, outside this month");

    Locale::overrideCurrentLocale(std::string("de_DE"));
    auto german = make(2027, 1, 4);
    // The clock makes this day today, so words may follow the date as ", today" does in English.
    // Comparing the first 22 bytes, the length of the expected date, leaves them out, and a
    // missing label fails as an empty string.
    EXPECT_EQ(german->dayCellOfDate(Date(localTime(2027, 1, 4)))->accessibilityLabel().value_or("").substr(0, 22),
        "Montag, 4. Januar 2027");
}

// The wheel: down and right a month on per notch, up and left back.
TEST_F(CalendarViewTest, TheWheelStepsByMonths)
{
    auto view = make(2016, 10, 15);
    const struct {
        ScrollEvent scroll;
        const char* shows;
    } steps[] = {
        { { 0, 1 }, "Nov 2016" },
        { { 1, 0 }, "Dec 2016" },
        { { 0, 3 }, "Mar 2017" },
        { { -1, -5 }, "Sep 2016" },
    };
    // Both axes add up, and each notch counts: { 0, 3 } goes from December to March, and { -1, -5
    // } goes six months back from there to September.
    for (const auto& step : steps) {
        EXPECT_TRUE(view->scrollWheel(step.scroll));
        EXPECT_EQ(view->monthLabel()->stringValue(), step.shows);
    }
}

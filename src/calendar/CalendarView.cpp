/*
 * Shows one month as a grid of day cells under a title and navigation buttons, and turns clicks,
 * keys and the wheel into a change of month, selection or focus. The fonts are measured first,
 * because the layout sizes the view in which the labels are then placed. From there dateValue_
 * decides the month, and the update methods rewrite the same labels from it, so code that changes
 * it must run them again. Marks, spoken names and clicks match a cell to its date through one
 * shared grid. The selected day and the focused day are separate states.
 */
#include "CalendarView.h"

#include <app/Commands.h>
#include <platform/core/LocalizedString.h>

#include <settings/DefaultOnSwitch.h>
#include <settings/FirstWeekday.h>
#include <settings/PreferenceKeys.h>

#include <platform/core/Application.h>
#include <platform/core/DistributedNotificationCenter.h>
#include <platform/defaults/UserDefaults.h>
#include <platform/ui/MenuStyle.h>

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {

// Six weeks of seven days. Five would not do: a month of 31 days that begins in the last column
// reaches 6 + 31 = 37 cells.
constexpr int cellCount = 42;
constexpr int rowCount = 6;

// Replaces only the colour and leaves the font as it was. The range covers the first character, so
// both titles must already hold one: setupButtons has to run before this.
void recolour(Button& button, const Color& title, const Color& alternateTitle)
{
    AttributedString copy = button.attributedTitle();
    copy.removeAttribute(AttributeKey::ForegroundColor, Range { 0, 1 });
    copy.addAttribute(title, Range { 0, 1 });
    button.setAttributedTitle(copy);
    AttributedString alternate = button.attributedAlternateTitle();
    alternate.removeAttribute(AttributeKey::ForegroundColor, Range { 0, 1 });
    alternate.addAttribute(alternateTitle, Range { 0, 1 });
    button.setAttributedAlternateTitle(alternate);
}

// Aligned to the right, so that the units of one-digit and two-digit days stand under each other
// down a column.
std::shared_ptr<TextField> makeLabel(Rect frame, const std::string& text, const Color& color, const Font& font)
{
    auto label = std::make_shared<TextField>(frame);
    label->setStringValue(text);
    label->setTextColor(color);
    label->setFont(font);
    label->setEditable(false);
    label->setDrawsBackground(false);
    label->setAlignment(TextAlignment::Right);
    label->setBordered(false);
    return label;
}

} // namespace

// measuredLayout runs while the object is still being built and reads dateValue_, calendar_ and
// the fonts. The class must therefore declare layout_ after all of them, since members are
// initialised in the order of their declaration, not of this list.
CalendarView::CalendarView(Rect frame, WeekNumbers weekNumbers)
    : View(frame)
    , dateValue_(Date::now())
    , font_(Font::systemFontOfSize(9))
    , weekFont_(Font::boldSystemFontOfSize(9))
    , monthFont_(Font::boldSystemFontOfSize(Font::systemFontSize()))
    , yearFont_(Font::systemFontOfSize(Font::systemFontSize()))
    , monthLabel_(std::make_shared<TextField>())
    , weekNumbers_(weekNumbers)
    , backButton_(std::make_shared<Button>())
    , todayButton_(std::make_shared<Button>())
    , forwardButton_(std::make_shared<Button>())
    , buttonFont_(Font::boldSystemFontOfSize(Font::smallSystemFontSize()))
    , todayFont_(Font::boldSystemFontOfSize(11))
    , dateFormatter_(std::make_shared<DateFormatter>())
    , calendar_(Calendar::autoupdatingCurrentCalendar())
    , marks_(calendar_, cellCount)
    , layout_(measuredLayout(frame.size))
{
}

// Creation takes two steps because setupDayCells and setupButtons call shared_from_this, which
// works only once a shared_ptr owns the view. The constructor therefore just measures, and
// everything that needs the finished object happens here.
std::shared_ptr<CalendarView> CalendarView::initWithFrame(Rect frame)
{
    // The week numbers take a column of their own at the left: the view grows by that column.
    WeekNumbers weekNumbers = UserDefaults::standardUserDefaults()->boolForKey(settings::showWeekNumbers)
        ? WeekNumbers::Shown
        : WeekNumbers::Hidden;
    std::shared_ptr<CalendarView> view(new CalendarView(frame, weekNumbers));
    frame.size = view->layout_.size();
    // With the added column, columnWidth divides the whole by eight and arrives at the same width.
    // A grid 150 wide has columns of 21; the view becomes 171 wide, and 171 / 8 rounds down to 21
    // again.
    if (weekNumbers == WeekNumbers::Shown)
        frame.size.width += view->layout_.columnWidth();
    // The setup methods below take their positions from frame(), by way of top() and
    // columnWidth(), so the final frame must be set before them.
    view->setFrame(frame);
    // To a screen reader, a table named by the month: its cells the days, a week a row.
    view->setAccessibilityRole(AccessibilityRole::Table);
    view->setAccessibilityColumnCount(7);
    view->setupWeekdayLabels();
    view->setupDayCells();
    view->setupWeekNumberLabels();
    view->setupButtons();
    view->setupMonthLabel();
    // Needs the buttons in place: fitMonthLabel reads the back button's frame to learn how far the
    // title may reach.
    view->updateMonthLabel();
    view->updateButtons();
    view->updateDays();
    view->updateWeekdayLabels();
    // The handlers hold the view weakly. A strong pointer kept by the notification center would
    // keep the view alive, and the destructor that ends the observation would not run.
    std::weak_ptr<CalendarView> weakView = view;
    auto& center = DistributedNotificationCenter::defaultCenter();
    center.addObserver(view.get(), InterfaceThemeChangedNotification, std::nullopt, [weakView](const Notification&) {
        if (auto self = weakView.lock())
            self->darkModeChanged();
    });
    center.addObserver(view.get(), CurrentLocaleDidChangeNotification, std::nullopt, [weakView](const Notification&) {
        if (auto self = weakView.lock())
            self->calendarUpdated();
    });
    return view;
}

// The same raw pointer that initWithFrame registered as the observer.
CalendarView::~CalendarView() { DistributedNotificationCenter::defaultCenter().removeObserver(this); }

// Fixed sample text goes through here, to measure the title's height and to fill the label until
// updateMonthLabel runs. The real title comes from monthTitle, which takes the order of month and
// year from the locale.
AttributedString CalendarView::makeMonthTitle(const std::string& month, const std::string& year) const
{
    AttributedString title(month + " " + year);
    title.addAttribute(monthFont_, title.rangeOfString(month));
    title.addAttribute(yearFont_, title.rangeOfString(year));
    return title;
}

// The Parts' line heights ("Aa"), or the lines of the digits and names the cells show where their script's
// font is taller (Bengali digits, Arabic weekdays).
CalendarLayout CalendarView::measuredLayout(Size frameSize) const
{
    auto measure = [](const std::string& text, const Font& font) {
        TextAttributes attributes;
        attributes.font = font;
        return AttributedString(text, attributes).size();
    };
    CalendarLayout::Metrics metrics { .dayLineHeight = MenuStyle::lineHeightForFont(font_),
        .weekdayLineHeight = MenuStyle::lineHeightForFont(weekFont_),
        .titleHeight = makeMonthTitle("ph", "year").size().height,
        .buttonSize = MenuStyle::lineHeightForFont(buttonFont_),
        .widestCellText = 0,
        .widestTitle = 0,
        .scale = Font::desktopScale() };
    for (int day = 1; day <= 31; ++day) {
        // Both fonts count, because updateDays writes today's number in the bold weekFont_ and the
        // other days in font_.
        for (const Font& font : { font_, weekFont_ }) {
            Size size = measure(calendar_->localizedNumber(day), font);
            metrics.widestCellText = std::max(metrics.widestCellText, size.width);
            metrics.dayLineHeight = std::max(metrics.dayLineHeight, std::ceil(size.height));
        }
    }
    // The initials share the day columns, so they can widen a cell as well as raise their own row.
    for (const std::string& initial : calendar_->veryShortWeekdaySymbols()) {
        Size size = measure(initial, weekFont_);
        metrics.widestCellText = std::max(metrics.widestCellText, size.width);
        metrics.weekdayLineHeight = std::max(metrics.weekdayLineHeight, std::ceil(size.height));
    }
    // The era belongs to the year: in the Japanese calendar the year number starts again with each
    // era, so year 8 alone would not name one year.
    DateComponents month = calendar_->components(dateUnitMask | CalendarUnit::Era, dateValue_);
    // This weekday is that of dateValue_ and need not be that of the first day of the months tried
    // below.
    month.weekday.reset();
    month.day = 1;
    // Thirteen, for calendars whose years can have that many months, such as the Hebrew and the
    // Coptic. Where a year has twelve, a date returned for the thirteenth merely adds one more
    // title to the maximum.
    for (int m = 1; m <= 13; ++m) {
        month.month = m;
        if (auto date = calendar_->dateFromComponents(month)) {
            Size title = monthTitle(*date, 0).size();
            metrics.widestTitle = std::max(metrics.widestTitle, title.width);
            metrics.titleHeight = std::max(metrics.titleHeight, title.height);
        }
    }
    return CalendarLayout(frameSize, metrics);
}

// Heights grow upwards, so the setup methods subtract the layout's offsets from this edge to go
// down the view.
double CalendarView::top() const { return frame().origin.y + frame().size.height; }

// With week numbers the frame holds eight equal columns, and gridLeft moves the days one of them
// to the right. Labels of both kinds use this width, so they cannot overlap.
double CalendarView::columnWidth() const
{
    return weekNumbers_ == WeekNumbers::Shown ? std::floor(frame().size.width / 8) : layout_.columnWidth();
}

double CalendarView::gridLeft() const { return weekNumbers_ == WeekNumbers::Shown ? columnWidth() : 0; }

// A stored 0 means that the calendar's own first weekday applies; another value is used as it
// stands. Weekdays count from 1, which is why weekdayInitial subtracts one.
int CalendarView::firstWeekday() const
{
    int stored = FirstWeekday::storedValue(*UserDefaults::standardUserDefaults());
    return stored == 0 ? calendar_->firstWeekday() : stored;
}

// Turns a column into an index of the calendar's list, wrapping at its end. If rows begin with
// weekday 2, column 0 takes index 1 and column 6 takes (2 - 1 + 6) % 7 = 0. A list that is too
// short gives an empty label instead of a read past its end.
std::string CalendarView::weekdayInitial(const std::vector<std::string>& initials, int column) const
{
    auto index = static_cast<std::size_t>((firstWeekday() - 1 + column) % 7);
    return index < initials.size() ? initials[index] : std::string();
}

void CalendarView::setupWeekdayLabels()
{
    double height = layout_.weekdayLineHeight();
    double y = top() - layout_.weekdayOffset();
    double width = columnWidth();
    Color color = MenuStyle::primaryTextColor();
    std::vector<std::string> names = calendar_->veryShortWeekdaySymbols();
    for (int i = 0; i < 7; ++i) {
        auto label
            = makeLabel(makeRect(gridLeft() + i * width, y, width, height), weekdayInitial(names, i), color, weekFont_);
        // A screen reader hears each day's weekday in the day's own name.
        label->setAccessibilityRole(AccessibilityRole::Ignored);
        // Kept in column order, since updateWeekdayLabels passes the index on as the column.
        weekdayLabels_.push_back(label);
        addSubview(label);
    }
}

// Cell k stands in column k % 7 of row k / 7, so cell 9 is the third of the second row.
// updateDays, updateMarks and dayCellAction rely on this order to match days_ with the grid's
// dates. The text and colour given here are placeholders until updateDays writes the real ones.
void CalendarView::setupDayCells()
{
    double height = layout_.dayLineHeight();
    double step = layout_.rowStep();
    double y0 = top() - layout_.firstRowOffset();
    double width = columnWidth();
    // Weak, because the view holds its cells: a strong pointer back from each cell would keep both
    // alive for good.
    std::weak_ptr<Responder> self = std::static_pointer_cast<Responder>(shared_from_this());
    for (int k = 0; k < cellCount; ++k) {
        auto label = makeLabel(makeRect(gridLeft() + (k % 7) * width, y0 - (k / 7) * step, width, height), "T",
            Color::blackColor(), font_);
        label->setTarget(self);
        label->setAction(command::dayCellAction);
        label->setAccessibilityRole(AccessibilityRole::Cell);
        days_.push_back(label);
        addSubview(label);
    }
}

// In the column left of the grid, one label per row, on the rows' lines.
void CalendarView::setupWeekNumberLabels()
{
    // Leaves weekNumberLabels_ empty, which is how updateWeekNumbers knows that there is nothing
    // to write.
    if (weekNumbers_ == WeekNumbers::Hidden)
        return;
    double height = layout_.dayLineHeight();
    double step = layout_.rowStep();
    double y0 = top() - layout_.firstRowOffset();
    for (int row = 0; row < rowCount; ++row) {
        auto label = makeLabel(makeRect(0, y0 - row * step, columnWidth(), height), "", Color::blackColor(), font_);
        // Read as the number it shows, before the row's days.
        label->setAccessibilityRole(AccessibilityRole::StaticText);
        weekNumberLabels_.push_back(label);
        addSubview(label);
    }
}

void CalendarView::setupButtons()
{
    struct Setup {
        std::shared_ptr<Button> button;
        const char* character;
        Font font;
        Selector action;
    };
    Setup setups[] = {
        { backButton_, backArrow(), buttonFont_, command::monthBackAction },
        { todayButton_, "\u25CF", todayFont_, command::todayAction },
        { forwardButton_, forwardArrow(), buttonFont_, command::monthForwardAction },
    };
    backButton_->setAccessibilityLabel(platform::localizedString("Previous month"));
    todayButton_->setAccessibilityLabel(platform::localizedString("Today"));
    forwardButton_->setAccessibilityLabel(platform::localizedString("Next month"));
    std::weak_ptr<Responder> self = std::static_pointer_cast<Responder>(shared_from_this());
    for (auto& setup : setups) {
        TextAttributes title { setup.font, MenuStyle::primaryTextColor(), std::nullopt };
        TextAttributes alternate { setup.font, MenuStyle::highlightColor(), std::nullopt };
        // Both titles are a single character, which recolour depends on when it changes only the
        // range { 0, 1 }.
        setup.button->setAttributedTitle(AttributedString(setup.character, title));
        setup.button->setAttributedAlternateTitle(AttributedString(setup.character, alternate));
        setup.button->setAlignment(TextAlignment::Center);
        setup.button->setButtonType(ButtonType::MomentaryChange);
        setup.button->setBordered(false);
        setup.button->setTarget(self);
        setup.button->setAction(setup.action);
    }
    double h = MenuStyle::lineHeightForFont(buttonFont_);
    double t = top();
    double gap = layout_.buttonGap();
    double drop = layout_.buttonDrop();
    // The buttons keep to the top right corner of the grid; the forward button hangs half a gap lower.
    double right = gridLeft() + layout_.size().width;
    // Placed from the right edge leftwards, one button and one gap at a time. With an edge at 150,
    // buttons 14 wide and a gap of 2, they begin at 104, 120 and 136. fitMonthLabel later takes
    // the first of these as the limit for the title.
    backButton_->setFrame(makeRect(right - 2 * gap - 3 * h, t - h - drop, h, h));
    todayButton_->setFrame(makeRect(right - gap - 2 * h, t - h - drop, h, h));
    forwardButton_->setFrame(makeRect(right - h, t - h - drop - gap / 4, h, h));
    addSubview(backButton_);
    addSubview(todayButton_);
    addSubview(forwardButton_);
}

void CalendarView::setupMonthLabel()
{
    monthLabel_->setEditable(false);
    monthLabel_->setBordered(false);
    monthLabel_->setBackgroundColor(Color::clearColor());
    AttributedString placeholder = makeMonthTitle("ph", "year");
    monthLabel_->setAttributedStringValue(placeholder);
    double height = layout_.titleHeight();
    // The usual width for now; fitMonthLabel widens the label from this same left edge when a
    // title needs more.
    monthLabel_->setFrame(makeRect(layout_.titleX(), top() - height - 1, layout_.titleWidth(), height));
    // The calendar itself carries the month's full name.
    monthLabel_->setAccessibilityRole(AccessibilityRole::Ignored);
    addSubview(monthLabel_);
}

// Finds the weekday of the month's first day by arithmetic, from the weekday and number of the
// given day. For a Wednesday (4) the 19th, 4 - 19 is -15, whose remainder is -1; adding 7 makes it
// 6, so the first is weekday 7, a Saturday. The added 7 is needed because % keeps the sign of a
// negative number.
DateComponents CalendarView::firstOfMonthComponents(Date date) const
{
    DateComponents c = calendar_->components(dateUnitMask | CalendarUnit::Era, date);
    int weekday = c.weekday.value_or(1);
    int day = c.day.value_or(1);
    int remainder = ((weekday - day) % 7 + 7) % 7;
    DateComponents first;
    first.era = c.era;
    first.year = c.year;
    first.month = c.month;
    // In the Chinese calendar a leap month repeats the number of the month before it, so the
    // number alone could lead to the wrong one of the two.
    first.leapMonth = c.leapMonth;
    first.day = 1;
    first.weekday = remainder + 1;
    return first;
}

// Without a date there is no month to ask about, and 30 stands in so that the grid can still be
// filled.
int CalendarView::monthLength(const std::optional<Date>& day) const
{
    if (!day)
        return 30;
    return static_cast<int>(calendar_->rangeOfUnit(CalendarUnit::Day, CalendarUnit::Month, *day).length);
}

void CalendarView::updateMonthLabel()
{
    // monthTitle sets fonts but no colour, so the text is drawn in the label's own colour, which
    // has to follow the theme.
    monthLabel_->setTextColor(MenuStyle::primaryTextColor());
    fitMonthLabel();
    DateFormatter title;
    // The spoken name has the month in full, while the visible title uses the shorter form.
    title.setLocalizedDateFormatFromTemplate("yMMMM");
    setAccessibilityLabel(title.stringFromDate(dateValue_));
}

// The shown month as the locale and its calendar write it (ICU's yMMM skeleton: "Oct 2016", "2026年12月",
// "令和8年12月", "2026丙午年十一月"): the month in monthFont, the year, era and cycle in yearFont, both
// `smaller` points below their usual size.
AttributedString CalendarView::monthTitle(Date date, double smaller) const
{
    DateFormatter formatter;
    formatter.setLocalizedDateFormatFromTemplate("yMMM");
    std::vector<DateFieldRange> fields;
    const double size = Font::systemFontSize() - smaller;
    const Font month = smaller == 0 ? monthFont_ : Font::boldSystemFontOfSize(size);
    const Font year = smaller == 0 ? yearFont_ : Font::systemFontOfSize(size);
    // What stands between the fields ("年", " de ", "г.") is written as the year is.
    AttributedString title(formatter.stringFromDate(date, fields), TextAttributes { year, std::nullopt, std::nullopt });
    for (const DateFieldRange& field : fields) {
        if (field.field == DateField::Month)
            title.addAttribute(month, field.range);
    }
    return title;
}

// A title longer than the usual frame holds (German "Sept. 2016", Finnish "marrask. 2016") widens it, as far as
// a gap before the first navigation button; past that its fonts shrink a point at a time, by at most three, and
// only a title that still does not fit ends in an ellipsis. The usual frame stays while the text fits it beside
// the leading inset, as every English title does.
void CalendarView::fitMonthLabel()
{
    Rect frame = monthLabel_->frame();
    const double usual = layout_.titleWidth();
    // Never below the usual width, even where the back button stands close. With the title at 5,
    // the button at 104 and a gap of 2, the limit is 97.
    const double widest = std::max(usual, backButton_->frame().origin.x - layout_.buttonGap() - frame.origin.x);
    // Measured as the label holds it: the label's own font and colour fill what ICU's fields leave bare.
    auto measured = [this](double smaller) {
        // Measuring also writes the text into the label. The last call of measured therefore
        // decides what is shown, and no further assignment is needed after the loop.
        monthLabel_->setAttributedStringValue(monthTitle(dateValue_, smaller));
        return monthLabel_->attributedStringValue().size().width;
    };
    double text = measured(0);
    for (int smaller = 1; smaller <= 3 && text + 2 * TextField::textInset > widest; ++smaller)
        text = measured(smaller);
    const double needed = text + 2 * TextField::textInset;
    // The usual frame is kept as long as the text and one inset fit; only beyond that are both
    // insets counted. With an inset of 2 and a usual width of 70, a text of 67 stays in the frame
    // of 70, while a text of 69 gets a frame of 73 if the limit allows it.
    frame.size.width = text + TextField::textInset <= usual ? usual : std::min(needed, widest);
    monthLabel_->setFrame(frame);
    monthLabel_->setLineBreakMode(needed > widest ? LineBreakMode::TruncatingTail : LineBreakMode::Clipping);
}

// Rewrites every cell in three runs: the end of the month before, the shown month, and the start
// of the month after. The holidays are looked up first because the runs need them for their
// colours, and week numbers, marks and spoken names follow once the cells are filled.
void CalendarView::updateDays()
{
    DateComponents first = firstOfMonthComponents(dateValue_);
    DateComponents shown = calendar_->components(dateUnitMask, dateValue_);
    DateComponents today = calendar_->components(dateUnitMask, Date::now());
    Color dimmed = MenuStyle::dimmedColor();
    Color highlight = MenuStyle::highlightColor();
    Color primary = MenuStyle::primaryTextColor();

    const std::optional<Date> firstDay = calendar_->dateFromComponents(first);
    // The month before is the one the calendar steps back to: Adar before Nisan, the thirteenth month of the
    // Coptic and Ethiopian years before the first.
    const std::optional<Date> dayBefore
        = firstDay ? calendar_->startOfDayByAdding(CalendarUnit::Month, -1, *firstDay) : std::nullopt;
    int previousLength = monthLength(dayBefore);
    int length = monthLength(firstDay);
    // The days of the previous month before the first, in the columns left of its weekday.
    int lead = leadingCells(first);
    bool sameYear = shown.year == today.year;
    showsHolidays_ = holidays_.isOn();
    const EventMarks::Grid& grid = shownGrid(EventMarks::Marks::NotWanted);
    // fill looks up an entry for whichever cell it writes, so with holidays off or an empty grid
    // the list still gets one empty entry per cell.
    cellHolidays_ = showsHolidays_ && grid.cellCount() > 0 ? holidays_.holidaysOfDays(grid.dayStarts.front(), cellCount)
                                                           : std::vector<std::optional<std::string>>(cellCount);
    Color holiday = MenuStyle::holidayColor();

    auto fill = [&](int cell, int number, const Color& color, bool marked) {
        if (cell < 0 || cell >= cellCount)
            return;
        auto& label = days_[static_cast<std::size_t>(cell)];
        label->setStringValue(calendar_->localizedNumber(number));
        // A holiday of the shown month in its colour; the neighbouring months' days stay dimmed.
        const bool holidayShown = cellHolidays_[static_cast<std::size_t>(cell)] && cell >= lead && cell < lead + length;
        label->setTextColor(holidayShown ? holiday : color);
        label->setFont(font_);
        // The number alone is not enough, since a 1 can stand in the grid twice; marked limits the
        // match to one run of cells. Coming last, today's highlight replaces a holiday's colour.
        if (marked && number == today.day) {
            label->setFont(weekFont_);
            label->setTextColor(highlight);
        }
    };

    // October 2016 began on a Saturday, so with rows from Sunday lead is 6. After a September of
    // 30 days, cells 0 to 5 get 25 to 30, cells 6 to 36 get October, and cells 37 to 41 get 1 to 5
    // November.
    for (int k = 0; k < lead; ++k)
        fill(k, previousLength - lead + 1 + k, dimmed, sameYear && shown.month == today.month.value_or(0) + 1);
    for (int j = 1; j <= length; ++j)
        fill(j + lead - 1, j, primary, sameYear && shown.month == today.month);
    int number = 1;
    for (int k = lead + length; k < cellCount; ++k)
        fill(k, number++, dimmed, sameYear && today.month == shown.month.value_or(0) + 1);
    updateWeekNumbers(first, lead);
    // Must come after the runs above: it turns the selected day's text white, which fill would
    // otherwise overwrite.
    updateMarks();
    updateCellNames(lead, length);
}

// For a screen reader, each cell by its full date, and whether it is today or in a month beside the shown one.
void CalendarView::updateCellNames(int leadingCells, int monthLength)
{
    const EventMarks::Grid& grid = shownGrid(EventMarks::Marks::NotWanted);
    // The locale's own full date: "Montag, 4. Januar 2027", "2026年12月27日日曜日".
    DateFormatter date;
    date.setDateStyle(DateFormatterStyle::Full);
    // Bounded by both lists, so an empty grid leaves the names as they were.
    for (std::size_t k = 0; k < days_.size() && k < grid.cellCount(); ++k) {
        Date day = grid.dayStarts[k];
        std::string name = date.stringFromDate(day);
        if (calendar_->isDateInToday(day))
            name += ", " + platform::localizedString("today");
        int cell = static_cast<int>(k);
        if (cell < leadingCells || cell >= leadingCells + monthLength)
            name += ", " + platform::localizedString("outside this month");
        // Here a holiday counts in the neighbouring months too, although fill colours only those
        // of the shown month.
        if (k < cellHolidays_.size() && cellHolidays_[k])
            name += ", " + *cellHolidays_[k];
        days_[k]->setAccessibilityLabel(name);
    }
}

// Sets the dots and the selection on cells that updateDays has already filled. A cell that is no
// longer selected loses its highlight here but not its white text; its proper colour comes back
// only through fill, which is why selectDate runs the whole of updateDays.
void CalendarView::updateMarks()
{
    const bool wanted = settings::isSwitchedOn(*UserDefaults::standardUserDefaults(), settings::showEventMarks);
    const EventMarks::Grid& grid = shownGrid(wanted ? EventMarks::Marks::Wanted : EventMarks::Marks::NotWanted);
    std::optional<std::size_t> selected = selectedDate_ ? grid.cellOfDate(*selectedDate_) : std::nullopt;
    for (std::size_t k = 0; k < days_.size(); ++k) {
        TextField& cell = *days_[k];
        const bool marked = wanted && k < grid.marked.size() && grid.marked[k];
        cell.setMark(marked ? TextMark::Dot : TextMark::None);
        // Without a selection the optional is empty and equals no index, so every highlight is
        // cleared.
        if (selected == k) {
            cell.setHighlightColor(MenuStyle::highlightColor());
            cell.setTextColor(Color::whiteColor());
        } else {
            cell.setHighlightColor(std::nullopt);
        }
    }
}

// An empty day stands for no selection. Choosing the same day again returns at once, so the action
// is sent only on a real change.
void CalendarView::selectDate(const std::optional<Date>& day)
{
    if (day == selectedDate_)
        return;
    // Stored before the action goes out, so that whoever handles it already finds the new
    // selection in place.
    selectedDate_ = day;
    updateDays();
    // Up the responder chain: the delegate shows the chosen day's events.
    Application::sharedApplication().sendAction(command::showEventsOfDay, {}, this);
}

// Today is kept as no selection at all, so choosing today and clearing the selection lead to the
// same state.
void CalendarView::chooseDay(Date day)
{
    selectDate(calendar_->isDateInToday(day) ? std::nullopt : std::optional(day));
}

// Recognises the clicked cell by its identity and takes the date at the same index of the grid. A
// sender that is not a day cell, or an index beyond the grid, does nothing.
void CalendarView::dayCellAction(Object* sender)
{
    auto cell = std::find_if(days_.begin(), days_.end(), [sender](const auto& day) { return day.get() == sender; });
    if (cell == days_.end())
        return;
    const EventMarks::Grid& grid = shownGrid(EventMarks::Marks::NotWanted);
    const auto k = static_cast<std::size_t>(cell - days_.begin());
    if (k < grid.cellCount())
        chooseDay(grid.dayStarts[k]);
}

// How many cells stand before the first of the month. A month that begins on Sunday (1) in rows
// from Monday (2) has (1 - 2 + 7) % 7 = 6. The weekday must be that of the first, as
// firstOfMonthComponents supplies it.
int CalendarView::leadingCells(const DateComponents& first) const
{
    return (first.weekday.value_or(1) - firstWeekday() + 7) % 7;
}

const EventMarks::Grid& CalendarView::shownGrid(EventMarks::Marks marks)
{
    DateComponents first = firstOfMonthComponents(dateValue_);
    // The second argument is the first cell's day, counted within the shown month. With six
    // leading cells it is -5, since day 0 is the last day of the month before.
    return marks_.gridOfMonth(first, 1 - leadingCells(first), marks);
}

// Null when the date is not among the cells of the shown grid; callers have to check.
std::shared_ptr<TextField> CalendarView::dayCellOfDate(Date date)
{
    std::optional<std::size_t> cell = shownGrid(EventMarks::Marks::NotWanted).cellOfDate(date);
    return cell && *cell < days_.size() ? days_[*cell] : nullptr;
}

void CalendarView::eventsChanged()
{
    // Told first, so that the redraw which follows does not rely on marks read earlier.
    marks_.eventsMayHaveChanged();
    updateDays();
}

// A row's number is the week of the year, by the locale's rules, of its fourth day: whichever day the rows
// begin with, that week holds at least four of the row's seven days (with rows from Monday, ISO 8601's rule).
void CalendarView::updateWeekNumbers(const DateComponents& first, int leadingCells)
{
    if (weekNumberLabels_.empty())
        return;
    Color dimmed = MenuStyle::dimmedColor();
    for (int row = 0; row < rowCount; ++row) {
        DateComponents fourth = first;
        // The weekday copied from first is that of day 1 and would not match the day set next.
        fourth.weekday.reset();
        // Counted from the shown month, so it can fall outside it. With six leading cells the
        // first row's fourth day is 4 - 6 = -2, which after a September of 30 days is 28
        // September.
        fourth.day = 7 * row + 4 - leadingCells;
        auto date = calendar_->dateFromComponents(fourth);
        auto& label = weekNumberLabels_[static_cast<std::size_t>(row)];
        label->setStringValue(
            date ? calendar_->localizedNumber(calendar_->component(CalendarUnit::WeekOfYear, *date)) : "");
        label->setTextColor(dimmed);
        label->setFont(font_);
    }
}

// The initials are read again: the first weekday may have changed in the settings, the language with the region.
void CalendarView::updateWeekdayLabels()
{
    Color color = MenuStyle::primaryTextColor();
    std::vector<std::string> names = calendar_->veryShortWeekdaySymbols();
    for (std::size_t i = 0; i < weekdayLabels_.size(); ++i) {
        auto& label = weekdayLabels_[i];
        label->setStringValue(weekdayInitial(names, static_cast<int>(i)));
        label->setTextColor(color);
        label->setFont(weekFont_);
    }
}

// In the current month the today button is dimmed in both its titles, so a press shows no change
// of colour. It still works, though, and clears a selection.
void CalendarView::updateButtons()
{
    bool current = calendar_->compareDate(dateValue_, Date::now(), CalendarUnit::Month) == ComparisonResult::Same;
    Color primary = MenuStyle::primaryTextColor();
    Color highlight = MenuStyle::highlightColor();
    Color dimmed = MenuStyle::dimmedColor();
    recolour(*backButton_, primary, highlight);
    recolour(*todayButton_, current ? dimmed : primary, current ? dimmed : highlight);
    recolour(*forwardButton_, primary, highlight);
}

// If the calendar gives no date, the month stays as it is. The selected day is left alone, so it
// remains selected while other months are looked at.
void CalendarView::moveMonth(int step)
{
    if (auto date = calendar_->startOfDayByAdding(CalendarUnit::Month, step, dateValue_))
        dateValue_ = *date;
    updateDays();
    updateMonthLabel();
    updateButtons();
}

void CalendarView::monthBackAction(Object*) { moveMonth(-1); }

void CalendarView::monthForwardAction(Object*) { moveMonth(+1); }

void CalendarView::todayAction(Object*)
{
    dateValue_ = Date::now();
    updateDays();
    updateMonthLabel();
    updateButtons();
    // Last, because it returns early when nothing was selected; the redraw above must not depend
    // on it. When a day was selected, it draws the days again and sends the action.
    selectDate(std::nullopt);
}

// Each opening starts afresh on today's month. The selection is reset directly and not through
// selectDate, so no action is sent from here.
void CalendarView::menuWillOpen()
{
    dateValue_ = Date::now();
    selectedDate_.reset();
    focusedDate_.reset();
    calendarUpdated();
}

// Right to left the row is mirrored: the back button stands at the right, and points there.
const char* CalendarView::backArrow() { return isMirrored() ? "\u25B6" : "\u25C0"; }

const char* CalendarView::forwardArrow() { return isMirrored() ? "\u25C0" : "\u25B6"; }

// A region of another direction chosen while the program runs turns the arrows round; their fonts and colours stay.
void CalendarView::updateArrows()
{
    for (auto [button, arrow] :
        { std::pair(backButton_.get(), backArrow()), std::pair(forwardButton_.get(), forwardArrow()) }) {
        // The attributes are read from the title's first character, so setupButtons must have
        // given the button one already.
        button->setAttributedTitle(AttributedString(arrow, button->attributedTitle().attributesAtIndex(0)));
        button->setAttributedAlternateTitle(
            AttributedString(arrow, button->attributedAlternateTitle().attributesAtIndex(0)));
    }
}

// Refreshes whatever depends on locale, theme, settings or date. The cells and buttons keep the
// frames they were given at creation; only the title's frame is fitted again.
void CalendarView::calendarUpdated()
{
    updateArrows();
    updateMonthLabel();
    updateButtons();
    updateDays();
    updateWeekdayLabels();
}

// The update methods ask MenuStyle for its colours each time they run, so a general refresh is
// enough for a new theme.
void CalendarView::darkModeChanged() { calendarUpdated(); }

// Both tryToPerform and respondsToSelector read this table, so what the view claims to handle and
// what it performs agree. A new command for the view needs a row here.
const ActionTable<CalendarView>& CalendarView::actions()
{
    static const ActionTable<CalendarView> table {
        { command::monthBackAction, &CalendarView::monthBackAction },
        { command::todayAction, &CalendarView::todayAction },
        { command::monthForwardAction, &CalendarView::monthForwardAction },
        { command::dayCellAction, &CalendarView::dayCellAction },
    };
    return table;
}

bool CalendarView::tryToPerform(const Selector& action, Object* sender)
{
    return actions().perform(*this, action, sender);
}

// Asked anew each time instead of being stored, as the direction can change while the program
// runs.
bool CalendarView::isMirrored()
{
    return Application::sharedApplication().userInterfaceLayoutDirection() == UserInterfaceLayoutDirection::RightToLeft;
}

bool CalendarView::respondsToSelector(const Selector& action) const { return actions().responds(action); }

bool CalendarView::inShownMonth(Date day) const
{
    return calendar_->compareDate(day, dateValue_, CalendarUnit::Month) == ComparisonResult::Same;
}

// The day on which the focus begins: the selected one if the shown month holds it, else today if
// it does, else the first of the month.
std::optional<Date> CalendarView::firstFocus() const
{
    if (selectedDate_ && inShownMonth(*selectedDate_))
        return selectedDate_;
    // Adding no days at all serves to bring the present moment back to the start of its day.
    if (inShownMonth(Date::now()))
        return calendar_->startOfDayByAdding(CalendarUnit::Day, 0, Date::now());
    return calendar_->dateFromComponents(firstOfMonthComponents(dateValue_));
}

// Steps from the first of the month, which every month has, and only then goes to the day, at most
// the last one there. From 31 January one month on, the target is 1 February; min(31, 28) - 1 = 27
// days later is 28 February.
std::optional<Date> CalendarView::sameDayMonthsOn(Date day, int step) const
{
    const int dayOfMonth = calendar_->component(CalendarUnit::Day, day);
    const std::optional<Date> first = calendar_->dateFromComponents(firstOfMonthComponents(day));
    const std::optional<Date> target = first ? calendar_->startOfDayByAdding(CalendarUnit::Month, step, *first) : first;
    if (!target)
        return std::nullopt;
    return calendar_->startOfDayByAdding(CalendarUnit::Day, std::min(dayOfMonth, monthLength(target)) - 1, *target);
}

// Moves the focus without selecting. A day outside the shown month turns the page first, even if
// its dimmed cell is already visible, and only then is its cell looked up, since the cells stand
// for other dates after the turn.
void CalendarView::focusDay(Date day)
{
    focusedDate_ = day;
    if (!inShownMonth(day)) {
        dateValue_ = day;
        updateDays();
        updateMonthLabel();
        updateButtons();
    }
    if (auto cell = dayCellOfDate(day))
        makeFirstResponder(cell);
}

// From the focused day while the shown month holds it; after the buttons or the wheel moved on, from where the
// focus starts in the month they show.
void CalendarView::moveFocus(CalendarUnit unit, int value)
{
    const std::optional<Date> from = focusedDate_ && inShownMonth(*focusedDate_) ? focusedDate_ : firstFocus();
    if (!from)
        return;
    // Whole months go through sameDayMonthsOn for its limit at shorter months; days are simply
    // added, and may cross into another month.
    const std::optional<Date> to = unit == CalendarUnit::Month ? sameDayMonthsOn(*from, value)
                                                               : calendar_->startOfDayByAdding(unit, value, *from);
    if (to)
        focusDay(*to);
}

// The view does not keep the focus for itself: focusDay passes it on to the cell of a day.
void CalendarView::didBecomeFirstResponder()
{
    const std::optional<Date> day = focusedDate_ && inShownMonth(*focusedDate_) ? focusedDate_ : firstFocus();
    if (day)
        focusDay(*day);
}

// Returns true for a key it has dealt with and false for the others, including Return and Space
// while no day has the focus.
bool CalendarView::keyDown(const KeyEvent& event)
{
    // Left goes to the day that stands left of the focused one: the day before, or right to left the day after.
    const int rightward = isMirrored() ? -1 : 1;
    switch (event.key) {
    case Key::Left:
        moveFocus(CalendarUnit::Day, -rightward);
        return true;
    case Key::Right:
        moveFocus(CalendarUnit::Day, rightward);
        return true;
    case Key::Up:
        // Seven days are one row of the grid, so the focus stays in its column.
        moveFocus(CalendarUnit::Day, -7);
        return true;
    case Key::Down:
        moveFocus(CalendarUnit::Day, 7);
        return true;
    case Key::PageUp:
        moveFocus(CalendarUnit::Month, -1);
        return true;
    case Key::PageDown:
        moveFocus(CalendarUnit::Month, 1);
        return true;
    case Key::Home:
        // This clears the selection and shows the current month, so that firstFocus then answers
        // with today.
        todayAction(this);
        if (auto today = firstFocus())
            focusDay(*today);
        return true;
    case Key::Return:
    case Key::Space:
        if (!focusedDate_)
            return false;
        chooseDay(*focusedDate_);
        return true;
    default:
        return false;
    }
}

bool CalendarView::scrollWheel(const ScrollEvent& event)
{
    // The steps of both axes are added, so 1 and -1 cancel out and nothing is redrawn. The event
    // counts as handled in either case.
    if (int months = event.stepsX + event.stepsY)
        moveMonth(months);
    return true;
}

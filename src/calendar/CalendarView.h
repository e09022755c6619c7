#pragma once

#include "CalendarLayout.h"
#include "EventMarks.h"
#include "Holidays.h"

#include <platform/core/ActionTable.h>
#include <platform/core/Date.h>
#include <platform/graphics/AttributedString.h>
#include <platform/graphics/Color.h>
#include <platform/graphics/Font.h>
#include <platform/time/Calendar.h>
#include <platform/time/CalendarUnit.h>
#include <platform/time/DateFormatter.h>
#include <platform/ui/Button.h>
#include <platform/ui/TextField.h>
#include <platform/ui/View.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The month calendar of the status menu: title, three navigation buttons, the weekday initials and 42 day
// cells, and with the preference showWeekNumbers a column of week numbers left of them. Every subview is made
// once, at construction; refreshes only change texts, colours and fonts, and the title's width.
class CalendarView final : public platform::View {
public:
    static std::shared_ptr<CalendarView> initWithFrame(platform::Rect frame);
    ~CalendarView() override;

    platform::Date dateValue() const { return dateValue_; }
    void setDateValue(platform::Date date) { dateValue_ = date; }
    // The start of the day the user chose by clicking its cell; none while the upcoming events show.
    const std::optional<platform::Date>& selectedDate() const { return selectedDate_; }

    // The width of the seven weekday columns, without the week numbers' column.
    double gridWidth() const { return layout_.size().width; }

    platform::AttributedString makeMonthTitle(const std::string& month, const std::string& year) const;
    platform::DateComponents firstOfMonthComponents(platform::Date date) const;

    void updateMonthLabel();
    void updateDays();
    void updateWeekdayLabels();
    void updateButtons();

    void monthBackAction(platform::Object* sender);
    void todayAction(platform::Object* sender);
    void monthForwardAction(platform::Object* sender);
    // A click on a day cell: that day's events, or the upcoming ones again for today's cell.
    void dayCellAction(platform::Object* sender);
    // The store's events may have changed: the marks are read again.
    void eventsChanged();
    void menuWillOpen();
    void calendarUpdated();
    void darkModeChanged();

    bool tryToPerform(const platform::Selector& action, platform::Object* sender) override;
    bool respondsToSelector(const platform::Selector& action) const override;
    std::string className() const override { return "CalendarView"; }

    // From the keyboard, a day focus moves through the grid: the arrows a day or a week (Left and Right swapped
    // right to left), Page Up and Page Down a month, Home to today; the shown month follows the focused day into
    // the months beside it. Return or Space chooses the focused day, as a click on its cell does. The focused
    // day's cell holds the keyboard while the calendar has it, so a screen reader hears that day.
    bool acceptsFirstResponder() const override { return true; }
    void didBecomeFirstResponder() override;
    bool keyDown(const platform::KeyEvent& event) override;
    // The start of the focused day; none until the keyboard first moves in the grid after the menu opened.
    const std::optional<platform::Date>& focusedDate() const { return focusedDate_; }
    // The wheel over the calendar: each notch down or right a month on, up or left a month back.
    bool scrollWheel(const platform::ScrollEvent& event) override;

    const std::shared_ptr<platform::TextField>& monthLabel() const { return monthLabel_; }
    const std::vector<std::shared_ptr<platform::TextField>>& weekdayLabels() const { return weekdayLabels_; }
    const std::vector<std::shared_ptr<platform::TextField>>& days() const { return days_; }
    // One per row of the grid, top to bottom; empty while the week numbers are off.
    const std::vector<std::shared_ptr<platform::TextField>>& weekNumberLabels() const { return weekNumberLabels_; }
    // The cell that shows the day holding the date, if the shown grid has it.
    std::shared_ptr<platform::TextField> dayCellOfDate(platform::Date date);
    // The public holiday of each cell (none on other days), while the preference holidayRegion names a region.
    bool showsHolidays() const { return showsHolidays_; }
    const std::vector<std::optional<std::string>>& cellHolidays() const { return cellHolidays_; }
    const std::shared_ptr<platform::Button>& backButton() const { return backButton_; }
    const std::shared_ptr<platform::Button>& todayButton() const { return todayButton_; }
    const std::shared_ptr<platform::Button>& forwardButton() const { return forwardButton_; }

    static constexpr platform::CalendarUnits dateUnitMask = platform::CalendarUnit::Year | platform::CalendarUnit::Month
        | platform::CalendarUnit::Day | platform::CalendarUnit::Weekday;

private:
    static const platform::ActionTable<CalendarView>& actions();
    enum class WeekNumbers { Hidden, Shown };
    CalendarView(platform::Rect frame, WeekNumbers weekNumbers);
    void setupWeekdayLabels();
    void setupDayCells();
    void setupWeekNumberLabels();
    void setupButtons();
    void setupMonthLabel();
    platform::AttributedString monthTitle(platform::Date date, double smaller) const;
    void fitMonthLabel();
    void updateWeekNumbers(const platform::DateComponents& first, int leadingCells);
    void moveMonth(int step);
    void updateCellNames(int leadingCells, int monthLength);
    // Marks the days with events (unless turned off) and the selected day.
    void updateMarks();
    void selectDate(const std::optional<platform::Date>& day);
    // As a click on the day's cell: its events, or the upcoming ones again for today.
    void chooseDay(platform::Date day);
    // Where the day focus starts: the chosen day, else today in its month, else the first of the shown month.
    std::optional<platform::Date> firstFocus() const;
    bool inShownMonth(platform::Date day) const;
    // The same day of the month `step` months on, or the last day of a shorter month.
    std::optional<platform::Date> sameDayMonthsOn(platform::Date day, int step) const;
    void moveFocus(platform::CalendarUnit unit, int value);
    void focusDay(platform::Date day);
    const EventMarks::Grid& shownGrid(EventMarks::Marks marks);
    // The days of the previous month before the first, in the columns left of its weekday.
    int leadingCells(const platform::DateComponents& first) const;
    // The length of the month holding the day, in the calendar's own days.
    int monthLength(const std::optional<platform::Date>& day) const;
    // The weekday of the grid's first column, 1 (Sunday) to 7 (Saturday).
    int firstWeekday() const;
    std::string weekdayInitial(const std::vector<std::string>& initials, int column) const;
    CalendarLayout measuredLayout(platform::Size frameSize) const;
    // The interface runs right to left, and the view with it.
    static bool isMirrored();
    static const char* backArrow();
    static const char* forwardArrow();
    void updateArrows();
    double top() const;
    double columnWidth() const;
    // Where the weekday columns begin: right of the week numbers while they show.
    double gridLeft() const;

    platform::Date dateValue_;
    platform::Font font_;
    platform::Font weekFont_;
    platform::Font monthFont_;
    platform::Font yearFont_;
    std::shared_ptr<platform::TextField> monthLabel_;
    std::vector<std::shared_ptr<platform::TextField>> weekdayLabels_;
    std::vector<std::shared_ptr<platform::TextField>> days_;
    std::vector<std::shared_ptr<platform::TextField>> weekNumberLabels_;
    WeekNumbers weekNumbers_;
    std::shared_ptr<platform::Button> backButton_;
    std::shared_ptr<platform::Button> todayButton_;
    std::shared_ptr<platform::Button> forwardButton_;
    platform::Font buttonFont_;
    platform::Font todayFont_;
    std::shared_ptr<platform::DateFormatter> dateFormatter_;
    std::shared_ptr<platform::Calendar> calendar_;
    EventMarks marks_;
    Holidays holidays_;
    bool showsHolidays_ = false;
    std::vector<std::optional<std::string>> cellHolidays_;
    std::optional<platform::Date> selectedDate_;
    std::optional<platform::Date> focusedDate_;
    // Measured from the fonts and the calendar's digits, before any subview is placed.
    CalendarLayout layout_;
};

// Month steps and the grid's grey days in every calendar ICU has, against ICU's own arithmetic: 48 steps
// forward and 48 back from dates that start in leap years, leap months and thirteenth months.
#include <calendar/CalendarView.h>

#include <platform/core/Locale.h>

#include <support/StoreFixture.h>

#include <gtest/gtest.h>

#include <unicode/calendar.h>
#include <unicode/strenum.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;
using testing_support::StoreFixture;

namespace {

class CalendarViewCalendarsTest : public StoreFixture {
protected:
    static std::vector<std::string> calendarTypes()
    {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::StringEnumeration> types(
            icu::Calendar::getKeywordValuesForLocale("calendar", icu::Locale::getRoot(), false, status));
        std::vector<std::string> result;
        while (const char* type = types ? types->next(nullptr, status) : nullptr)
            result.emplace_back(type);
        EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
        return result;
    }
    static std::unique_ptr<icu::Calendar> icuCalendar(const std::string& locale, Date date)
    {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(
            icu::TimeZone::createTimeZone("America/New_York"), icu::Locale(locale.c_str()), status));
        calendar->setTime(date.timeIntervalSince1970() * 1000.0, status);
        EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
        return calendar;
    }
    // The month an ICU calendar stands in: its extended year, month and leap flag.
    static std::string month(icu::Calendar& calendar)
    {
        UErrorCode status = U_ZERO_ERROR;
        return std::to_string(calendar.get(UCAL_EXTENDED_YEAR, status)) + "/"
            + std::to_string(calendar.get(UCAL_MONTH, status)) + (calendar.get(UCAL_IS_LEAP_MONTH, status) ? "L" : "");
    }
    // What the grid should show for the month ICU stands in, counted in days alone: the last days of the
    // month before (whose length is the day before the first), the month's days until the day number starts
    // again at 1, then 1, 2, 3... of the month after.
    static std::vector<int> expectedGrid(const icu::Calendar& shown, int firstWeekday)
    {
        std::unique_ptr<icu::Calendar> day(shown.clone());
        UErrorCode status = U_ZERO_ERROR;
        day->add(UCAL_DATE, 1 - day->get(UCAL_DATE, status), status);
        // The rows begin on the first weekday of the settings: Sunday while it is not set.
        const int leading = (day->get(UCAL_DAY_OF_WEEK, status) - firstWeekday + 7) % 7;
        day->add(UCAL_DATE, -1, status);
        const int lengthBefore = day->get(UCAL_DATE, status);
        std::vector<int> grid;
        for (int k = 0; k < leading; ++k)
            grid.push_back(lengthBefore - leading + 1 + k);
        day->add(UCAL_DATE, 1, status);
        do {
            grid.push_back(day->get(UCAL_DATE, status));
            day->add(UCAL_DATE, 1, status);
        } while (day->get(UCAL_DATE, status) != 1 && grid.size() < 42);
        for (int number = 1; grid.size() < 42; ++number)
            grid.push_back(number);
        EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
        return grid;
    }
    static std::vector<int> numbers(const CalendarView& view)
    {
        std::vector<int> result;
        for (const auto& cell : view.days())
            result.push_back(std::stoi(cell->stringValue()));
        return result;
    }
};

} // namespace

TEST_F(CalendarViewCalendarsTest, StepsAndGreyDaysAreTheCalendarsOwn)
{
    // Gregorian instants (noon, New York): a Hebrew leap year's Adar I, a Chinese leap month (the second of
    // 2023), the Coptic and Ethiopian thirteenth month, a Persian year after a leap year, Muharram 1448.
    const double starts[] = { localTime(2024, 2, 20), localTime(2023, 3, 25), localTime(2026, 9, 8),
        localTime(2025, 3, 22), localTime(2026, 6, 17) };
    for (const std::string& type : calendarTypes()) {
        const std::string locale = "en_US@calendar=" + type;
        Locale::overrideCurrentLocale(locale);
        for (double start : starts) {
            clock->set(start);
            auto view = CalendarView::initWithFrame(makeRect(5, -2, 150, 150));
            for (int step : { +1, -1 }) {
                for (int press = 0; press < 48; ++press) {
                    auto reference = icuCalendar(locale, view->dateValue());
                    const std::string from = month(*reference);
                    (step > 0 ? view->forwardButton() : view->backButton())->sendAction();
                    UErrorCode status = U_ZERO_ERROR;
                    reference->set(UCAL_DATE, 1);
                    reference->add(UCAL_MONTH, step, status);
                    auto shown = icuCalendar(locale, view->dateValue());
                    const std::string where = type + " from " + from + " step " + std::to_string(step);
                    ASSERT_EQ(month(*shown), month(*reference)) << where;
                    EXPECT_EQ(numbers(*view), expectedGrid(*shown, UCAL_SUNDAY)) << where;
                }
            }
        }
    }
}

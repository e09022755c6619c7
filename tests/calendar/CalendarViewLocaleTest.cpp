// The calendar view outside en_US: titles that fit, the month names of the locale's own calendar, and month
// steps across the ends of eras and years. ICU's own formatting with the calendar's type is the reference.
#include <calendar/CalendarView.h>

#include <platform/core/Locale.h>
#include <platform/time/Calendar.h>

#include <support/StoreFixture.h>

#include <gtest/gtest.h>

#include <unicode/calendar.h>
#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>

#include <memory>
#include <string>

using namespace platform;
using testing_support::StoreFixture;

namespace {

class CalendarViewLocaleTest : public StoreFixture {
protected:
    std::shared_ptr<CalendarView> make(const std::string& locale)
    {
        Locale::overrideCurrentLocale(locale);
        return CalendarView::initWithFrame(makeRect(5, -2, 150, 150));
    }
    // Noon, New York time, of a Gregorian date.
    static Date gregorian(int year, int month, int day)
    {
        return parse(
            std::to_string(day) + " " + std::to_string(month) + " " + std::to_string(year), "gregorian", "d M y");
    }
    // ICU's text for an instant with a pattern, in a locale and that locale's calendar.
    static std::string icuFormat(Date date, const std::string& pattern, const std::string& locale)
    {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale icuLocale(locale.c_str());
        icu::SimpleDateFormat format(icu::UnicodeString::fromUTF8(pattern), icuLocale, status);
        std::unique_ptr<icu::Calendar> calendar(
            icu::Calendar::createInstance(icu::TimeZone::createTimeZone("America/New_York"), icuLocale, status));
        format.setCalendar(*calendar);
        icu::UnicodeString text;
        format.format(date.timeIntervalSince1970() * 1000.0, text);
        std::string result;
        text.toUTF8String(result);
        EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
        return result;
    }
    // ICU's text for an instant with the locale's best pattern for a skeleton.
    static std::string icuSkeleton(Date date, const std::string& skeleton, const std::string& locale)
    {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::DateTimePatternGenerator> generator(
            icu::DateTimePatternGenerator::createInstance(icu::Locale(locale.c_str()), status));
        icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString::fromUTF8(skeleton), status);
        std::string text;
        pattern.toUTF8String(text);
        EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
        return icuFormat(date, text, locale);
    }
    static std::string title(const CalendarView& view) { return view.monthLabel()->stringValue(); }
    static std::string english(const std::string& calendar) { return "en@calendar=" + calendar; }
    // Noon, New York time, of a date named in English in a calendar ("15 May 1 Reiwa").
    static Date parse(const std::string& text, const std::string& calendar, const std::string& pattern = datePattern)
    {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale locale(english(calendar).c_str());
        icu::SimpleDateFormat format(icu::UnicodeString::fromUTF8(pattern + " HH"), locale, status);
        format.adoptTimeZone(icu::TimeZone::createTimeZone("America/New_York"));
        UDate milliseconds = format.parse(icu::UnicodeString::fromUTF8(text + " 12"), status);
        EXPECT_TRUE(U_SUCCESS(status)) << text << ": " << u_errorName(status);
        return Date::dateWithTimeIntervalSince1970(milliseconds / 1000.0);
    }
    static constexpr const char* datePattern = "d MMMM y G";
};

} // namespace

// The widest frame ends 2 points before the back button; an English title keeps the standard frame.
TEST_F(CalendarViewLocaleTest, EveryMonthTitleFitsItsFrame)
{
    const char* locales[]
        = { "en_US", "de_DE", "fr_FR", "fi_FI", "ru_RU", "ca_ES", "vi_VN", "ja_JP", "ar_EG", "zh_CN", "pl_PL" };
    for (const char* locale : locales) {
        auto view = make(locale);
        double widest = view->backButton()->frame().origin.x - 2 - 5;
        for (int month = 1; month <= 12; ++month) {
            view->setDateValue(gregorian(2016, month, 15));
            view->updateMonthLabel();
            const TextField& label = *view->monthLabel();
            Rect frame = label.frame();
            double text = label.attributedStringValue().size().width;
            std::string where = std::string(locale) + " " + title(*view);
            EXPECT_EQ(frame.origin.x, 5) << where;
            EXPECT_LE(frame.size.width, widest) << where;
            EXPECT_GE(frame.size.width, 70) << where;
            if (std::string(locale) == "en_US") {
                EXPECT_EQ(frame.size.width, 70) << where;
                EXPECT_EQ(label.lineBreakMode(), LineBreakMode::Clipping) << where;
            } else if (frame.size.width == widest && text + 2 * TextField::textInset > widest) {
                // Only a title that the widest frame cannot hold ends in an ellipsis.
                EXPECT_EQ(label.lineBreakMode(), LineBreakMode::TruncatingTail) << where;
            } else if (frame.size.width > 70) {
                EXPECT_LE(text + 2 * TextField::textInset, frame.size.width) << where;
                EXPECT_EQ(label.lineBreakMode(), LineBreakMode::Clipping) << where;
            } else {
                EXPECT_LE(text + TextField::textInset, frame.size.width) << where;
            }
        }
    }
}

TEST_F(CalendarViewLocaleTest, TitlesOfTheFourCalendarsAreTheirOwnMonthsAndYears)
{
    // Twelve forward steps walk through a year of the calendar's own months. The year is in plain digits, as
    // every number of the view is written, so it is compared with ICU's in English.
    struct Case {
        const char* locale;
        const char* calendar;
        const char* start;
    } cases[] = {
        { "fa_IR", "persian", "1 Farvardin 1395 AP" },
        { "ar_SA", "islamic-umalqura", "1 Muharram 1438 AH" },
        { "th_TH", "buddhist", "1 January 2559 BE" },
        { "ja_JP@calendar=japanese", "japanese", "1 January 31 Heisei" },
    };
    for (const auto& c : cases) {
        auto view = make(c.locale);
        view->setDateValue(parse(c.start, c.calendar));
        for (int step = 0; step < 13; ++step) {
            view->updateMonthLabel();
            Date shown = view->dateValue();
            EXPECT_EQ(title(*view), icuSkeleton(shown, "yMMM", c.locale)) << c.locale << " step " << step;
            view->forwardButton()->sendAction();
        }
    }
    // Mehr 1395 began on 22 September 2016: the Persian title is not the Gregorian October's name.
    auto persian = make("fa_IR");
    persian->setDateValue(gregorian(2016, 10, 15));
    persian->updateMonthLabel();
    EXPECT_EQ(title(*persian), "\u0645\u0647\u0631 \u06f1\u06f3\u06f9\u06f5");
}

// Each locale and calendar writes the month its own way: era, cycle, order, suffixes and digits as ICU's yMMM
// skeleton gives them, at an era's first month too.
TEST_F(CalendarViewLocaleTest, TitlesAreTheLocalesOwnYearAndMonth)
{
    const char* locales[] = { "en_US", "de_DE", "fr_FR", "fi_FI", "ru_RU", "ca_ES", "ja_JP", "zh_CN", "ko_KR", "hu_HU",
        "lt_LT", "pl_PL", "vi_VN", "ar_EG", "ar_SA", "fa_IR", "he_IL", "bn_BD", "hi_IN", "th_TH",
        "ja_JP@calendar=japanese", "zh_TW@calendar=roc", "zh_CN@calendar=chinese", "he_IL@calendar=hebrew",
        "ar_SA@calendar=islamic-umalqura", "am_ET@calendar=ethiopic", "ar_EG@calendar=coptic", "hi_IN@calendar=indian",
        "ko_KR@calendar=dangi", "th_TH@calendar=buddhist" };
    const Date instants[] = { gregorian(2026, 12, 18), gregorian(2019, 5, 1), gregorian(2027, 3, 10) };
    for (const char* locale : locales) {
        auto view = make(locale);
        for (Date instant : instants) {
            view->setDateValue(instant);
            view->updateMonthLabel();
            EXPECT_EQ(title(*view), icuSkeleton(instant, "yMMM", locale)) << locale;
        }
    }
    auto japanese = make("ja_JP@calendar=japanese");
    japanese->setDateValue(gregorian(2019, 5, 1));
    japanese->updateMonthLabel();
    EXPECT_EQ(title(*japanese), "\u4ee4\u548c\u5143\u5e745\u6708");
}

TEST_F(CalendarViewLocaleTest, WeekdayInitialsAreTheCalendarsOwn)
{
    auto view = make("fa_IR");
    std::string initials;
    for (const auto& label : view->weekdayLabels())
        initials += label->stringValue();
    // Sunday to Saturday.
    EXPECT_EQ(initials, "\u06CC\u062F\u0633\u0686\u067E\u062C\u0634");
}

// Each step lands on the same day of the next or previous month of the calendar, in the right era and year.
TEST_F(CalendarViewLocaleTest, MonthStepsCrossErasAndYearEnds)
{
    struct Case {
        const char* locale;
        const char* calendar;
        const char* start;
        int step, presses;
        const char* expected;
    } cases[] = {
        // Reiwa began on 1 May 2019: two steps back from its first month reach Heisei 31, not Reiwa 31 (2049).
        { "ja_JP@calendar=japanese", "japanese", "15 May 1 Reiwa", -1, 2, "15 March 31 Heisei" },
        { "ja_JP@calendar=japanese", "japanese", "15 March 31 Heisei", +1, 2, "15 May 1 Reiwa" },
        // Heisei began on 8 January 1989.
        { "ja_JP@calendar=japanese", "japanese", "10 December 63 Shōwa", +1, 2, "10 February 1 Heisei" },
        { "ja_JP@calendar=japanese", "japanese", "10 February 1 Heisei", -1, 2, "10 December 63 Shōwa" },
        // Esfand and Dhu al-Hijjah end the Persian and the Islamic year.
        { "fa_IR", "persian", "15 Esfand 1395 AP", +1, 1, "15 Farvardin 1396 AP" },
        { "fa_IR", "persian", "15 Farvardin 1396 AP", -1, 1, "15 Esfand 1395 AP" },
        { "ar_SA", "islamic-umalqura", "15 Dhuʻl-Hijjah 1437 AH", +1, 1, "15 Muharram 1438 AH" },
        { "ar_SA", "islamic-umalqura", "15 Muharram 1438 AH", -1, 1, "15 Dhuʻl-Hijjah 1437 AH" },
        { "th_TH", "buddhist", "15 December 2559 BE", +1, 1, "15 January 2560 BE" },
    };
    for (const auto& c : cases) {
        auto view = make(c.locale);
        view->setDateValue(parse(c.start, c.calendar));
        for (int press = 0; press < c.presses; ++press)
            (c.step < 0 ? view->backButton() : view->forwardButton())->sendAction();
        Date reached = view->dateValue();
        EXPECT_EQ(icuFormat(reached, datePattern, english(c.calendar)), c.expected) << c.locale << " from " << c.start;
        EXPECT_EQ(title(*view), icuSkeleton(reached, "yMMM", c.locale)) << c.locale << " from " << c.start;
    }
}

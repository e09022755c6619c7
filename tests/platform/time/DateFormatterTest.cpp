/*
 * Checks the text a date formatter makes from one fixed instant, a Friday afternoon in New York,
 * and from one in the far future. A formatter takes its pattern directly or derives it from date
 * and time styles, and uses the locale and zone in force when it formats, not those at its
 * creation. The fixture therefore overrides both before each test and clears them afterwards. Odd
 * patterns, missing ones and large numbers of them must still give a definite text.
 */
#include <platform/core/Locale.h>
#include <platform/time/Calendar.h>
#include <platform/time/DateFormatter.h>
#include <platform/time/TimeZone.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using platform::Calendar;
using platform::CalendarUnit;
using platform::Date;
using platform::DateFormatter;
using platform::Locale;
using platform::TimeZone;

// Friday 14 October 2016, 14:05:09 in New York (18:05:09 UTC).
const Date friday = Date::dateWithTimeIntervalSince1970(1476468309);

class DateFormatterTest : public testing::Test {
protected:
    void SetUp() override
    {
        Locale::overrideCurrentLocale("en_US");
        TimeZone::overrideCurrentTimeZone("America/New_York");
    }
    void TearDown() override
    {
        Locale::overrideCurrentLocale(std::nullopt);
        TimeZone::overrideCurrentTimeZone(std::nullopt);
    }
    // Makes a new formatter for each call, so no setting carries over from an earlier one. The
    // pattern may be absent as well as empty.
    static std::string format(const std::optional<std::string>& pattern, Date date = friday)
    {
        DateFormatter formatter;
        formatter.setDateFormat(pattern);
        return formatter.stringFromDate(date);
    }
};

TEST_F(DateFormatterTest, FormatsPatternsAsIcuDoes)
{
    struct Case {
        std::string locale, pattern, expected;
    };
    // Within quotes a doubled quote stands for one, so 'o''clock' gives o'clock. The Buddhist year
    // is 2016 + 543 = 2559, and the Egyptian locale writes 14 in its own digits.
    const Case cases[] = {
        { "en_US", "EEE h:mm aa", "Fri 2:05 PM" },
        { "de_DE", "EEE h:mm aa", "Fr. 2:05 PM" },
        { "en_US", "d", "14" },
        { "en_US", "yyyy-MM-dd HH:mm:ss", "2016-10-14 14:05:09" },
        { "en_US", "EEEE, MMMM d", "Friday, October 14" },
        { "de_DE", "EEEE, d. MMMM", "Freitag, 14. Oktober" },
        { "en_US", "h 'o''clock' a", "2 o'clock PM" },
        { "en_US", "zzz", "EDT" },
        { "th_TH@calendar=buddhist", "y", "2559" },
        { "ar_EG", "d", "١٤" },
    };
    for (const auto& c : cases) {
        Locale::overrideCurrentLocale(c.locale);
        EXPECT_EQ(format(c.pattern), c.expected) << c.locale << " \"" << c.pattern << "\"";
    }
}

TEST_F(DateFormatterTest, NonAsciiDigitsLeaveTheDayComponentIntact)
{
    Locale::overrideCurrentLocale("ar_EG");
    std::string day = format("d");
    // The cast matters where char is signed: bytes of 0x80 and above would be negative there and
    // the comparison would fail.
    EXPECT_TRUE(std::any_of(day.begin(), day.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }));
    // A day number should come from the calendar, as the formatted text need not hold ASCII digits
    // to parse.
    EXPECT_EQ(Calendar::currentCalendar()->component(CalendarUnit::Day, friday), 14);
}

TEST_F(DateFormatterTest, NoPatternOrAnEmptyOneFormatsToTheEmptyText)
{
    DateFormatter formatter;
    EXPECT_FALSE(formatter.dateFormat());
    EXPECT_EQ(formatter.stringFromDate(friday), "");
    EXPECT_EQ(format(""), "");
    formatter.setDateFormat("d");
    EXPECT_EQ(formatter.stringFromDate(friday), "14");
    // Taking the pattern away must also drop whatever was prepared for "d", or the formatter would
    // still give 14.
    formatter.setDateFormat(std::nullopt);
    EXPECT_EQ(formatter.stringFromDate(friday), "");
}

// Broken quotes, bytes that are no UTF-8, runs too long for a field, a NUL: ICU's reading of each (text as it
// is, U+FFFD for the bytes, fields capped at ten digits), also at an instant far past any calendar's end.
TEST_F(DateFormatterTest, PatternsIcuRejectsGiveWhatIcuMakesOfThem)
{
    // The NUL cases pass a length, since a string built from a bare pointer would end at the NUL.
    // Their literals are split after \0 because \014 would be read as one octal character. The
    // expected text is thus five bytes: two digits, the NUL, two digits.
    const struct {
        std::string pattern;
        std::string friday;
        std::string farFuture;
    } cases[] = {
        { "'", "", "" },
        { "'''", "'", "'" },
        { "\xff\xfe", "\xEF\xBF\xBD\xEF\xBF\xBD", "\xEF\xBF\xBD\xEF\xBF\xBD" },
        { std::string(300, 'd'), "0000000014", "0000000019" },
        { "GGGGGGGGG", "AD", "AD" },
        { "{{}}", "{{}}", "{{}}" },
        { "\\", "\\", "\\" },
        { std::string("d\0d", 3),
            std::string("14\0"
                        "14",
                5),
            std::string("19\0"
                        "19",
                5) },
        { "qqqqqqQQQQQQ", "44", "44" },
        { "''h''", "'2'", "'7'" },
    };
    for (const auto& c : cases) {
        DateFormatter formatter;
        formatter.setLenient(true);
        formatter.setDateFormat(c.pattern);
        EXPECT_EQ(formatter.stringFromDate(friday), c.friday) << c.pattern;
        // The instant 1e300 must still give a fixed text: day 19 and hour 7, where the Friday
        // gives 14 and 2.
        EXPECT_EQ(formatter.stringFromDate(Date(1e300)), c.farFuture) << c.pattern;
    }
}

TEST_F(DateFormatterTest, FollowsLocaleAndZoneChanges)
{
    DateFormatter formatter;
    formatter.setDateFormat("EEE HH:mm");
    EXPECT_EQ(formatter.stringFromDate(friday), "Fri 14:05");
    Locale::overrideCurrentLocale("de_DE");
    EXPECT_EQ(formatter.stringFromDate(friday), "Fr. 14:05");
    // The formatter is set up once and follows both changes. 18:05 UTC is 14:05 in New York and
    // 20:05 in Berlin, which is two hours ahead of UTC in October.
    TimeZone::overrideCurrentTimeZone("Europe/Berlin");
    EXPECT_EQ(formatter.stringFromDate(friday), "Fr. 20:05");
}

TEST_F(DateFormatterTest, KeepsItsSettings)
{
    DateFormatter formatter;
    EXPECT_FALSE(formatter.isLenient());
    formatter.setLenient(true);
    formatter.setDateFormat("MMM");
    EXPECT_TRUE(formatter.isLenient());
    EXPECT_EQ(formatter.dateFormat(), "MMM");
    EXPECT_EQ(formatter.stringFromDate(friday), "Oct");
}

TEST_F(DateFormatterTest, ManyPatternsAndAFormatterHeldAcrossThemStayRight)
{
    DateFormatter held;
    held.setDateFormat("d MMM");
    EXPECT_EQ(held.stringFromDate(friday), "14 Oct");
    // Far more patterns than the shared compiled formats are kept for, as typing patterns makes.
    for (int index = 0; index < 300; ++index) {
        // The quoted number makes each pattern different while its digits stay plain text: "'7' d"
        // gives "7 14".
        std::string number = std::to_string(index);
        EXPECT_EQ(format("'" + number + "' d"), number + " 14");
    }
    // The formatter held since before the loop must still work, and so must a new one with the
    // same pattern, whether or not its compiled format was kept.
    EXPECT_EQ(held.stringFromDate(friday), "14 Oct");
    EXPECT_EQ(format("d MMM"), "14 Oct");
}

} // namespace

namespace {

// A style's pattern is the locale's, worked out again at a change of locale; a pattern set later replaces it.
TEST_F(DateFormatterTest, StylesTakeTheLocalesPatternAndFollowItsChanges)
{
    DateFormatter date;
    date.setDateStyle(platform::DateFormatterStyle::Short);
    DateFormatter time;
    time.setTimeStyle(platform::DateFormatterStyle::Short);
    EXPECT_EQ(date.stringFromDate(friday), "10/14/16");
    // A narrow no-break space, U+202F, stands before PM here; an ordinary space would not compare
    // equal.
    EXPECT_EQ(time.stringFromDate(friday), "2:05\u202fPM");
    Locale::overrideCurrentLocale("de_DE");
    EXPECT_EQ(date.stringFromDate(friday), "14.10.16");
    EXPECT_EQ(time.stringFromDate(friday), "14:05");
    // With a style set, dateFormat() gives the pattern derived for the current locale, although
    // none was set by hand.
    EXPECT_EQ(date.dateFormat(), "dd.MM.yy");
    Locale::overrideCurrentLocale("ja_JP");
    EXPECT_EQ(date.stringFromDate(friday), "2016/10/14");
    // The date style stays in force, so the two styles combine into one text with the date first.
    date.setTimeStyle(platform::DateFormatterStyle::Short);
    EXPECT_EQ(date.stringFromDate(friday), "2016/10/14 14:05");
    date.setDateFormat("EEE");
    EXPECT_EQ(date.stringFromDate(friday), "\u91d1");
    // The Short time style set above does not come back: the pattern set by hand displaced both
    // styles, so clearing the date style leaves nothing to format with.
    date.setDateStyle(platform::DateFormatterStyle::None);
    EXPECT_EQ(date.stringFromDate(friday), "") << "no style and no pattern formats to the empty text";
}

} // namespace

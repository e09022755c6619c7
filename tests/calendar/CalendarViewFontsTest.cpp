// The calendar with the desktop fonts people use, from 9 to 20 points, in languages of long month names,
// other scripts and other digits: the six rows, the weekdays, the title and the buttons inside the view, and
// every text inside its frame, whole.
#include <calendar/CalendarView.h>

#include <platform/core/Locale.h>

#include <support/DesktopFonts.h>
#include <support/StoreFixture.h>

#include <gtest/gtest.h>

#include <string>

using namespace platform;
using testing_support::DesktopFonts;
using testing_support::StoreFixture;

namespace {

class CalendarViewFontsTest : public StoreFixture {
protected:
    // Noon, New York time.
    Date noon(int year, int month, int day) const { return Date(localTime(year, month, day)); }
    DesktopFonts fonts;
};

void expectInside(const View& view, Size bounds, const std::string& where)
{
    const Rect frame = view.frame();
    EXPECT_GE(frame.origin.x, 0) << where;
    EXPECT_GE(frame.origin.y, 0) << where;
    EXPECT_LE(frame.origin.x + frame.size.width, bounds.width) << where;
    EXPECT_LE(frame.origin.y + frame.size.height, bounds.height) << where;
}

// The text and the inset the label keeps from its frame fit; the height is the font's line, rounded.
void expectWhole(const TextField& field, double insets, const std::string& where)
{
    const Size text = field.attributedStringValue().size();
    EXPECT_LE(text.width + insets * TextField::textInset, field.frame().size.width)
        << where << " " << field.stringValue();
    EXPECT_LE(text.height, field.frame().size.height + 0.5) << where << " height " << field.stringValue();
    EXPECT_EQ(field.lineBreakMode(), LineBreakMode::Clipping) << where << " " << field.stringValue();
}

} // namespace

TEST_F(CalendarViewFontsTest, EverythingFitsWithEveryDesktopFont)
{
    const char* locales[] = { "en_US", "de_DE", "fi_FI", "ru_RU", "ca_ES", "vi_VN", "ja_JP", "zh_CN", "ar_EG", "he_IL",
        "fa_IR", "bn_BD" };
    for (const std::string& family : DesktopFonts::families()) {
        for (double size : { 9.0, 12.0, 16.0, 20.0 }) {
            DesktopFonts::use(family, size);
            for (const char* locale : locales) {
                Locale::overrideCurrentLocale(std::string(locale));
                const std::string where = family + " " + std::to_string(int(size)) + " pt, " + locale;
                // January 2027 takes six rows; the titles of 2016 hold every month's name.
                clock->set(localTime(2027, 1, 15));
                auto view = CalendarView::initWithFrame(makeRect(5, -2, 150, 150));
                const Size bounds = view->frame().size;
                for (const auto& cell : view->days()) {
                    expectInside(*cell, bounds, where);
                    expectWhole(*cell, 1, where);
                }
                for (const auto& label : view->weekdayLabels()) {
                    expectInside(*label, bounds, where);
                    expectWhole(*label, 1, where);
                }
                for (const auto& button : { view->backButton(), view->todayButton(), view->forwardButton() })
                    expectInside(*button, bounds, where);
                for (int month = 1; month <= 12; ++month) {
                    view->setDateValue(noon(2016, month, 15));
                    view->updateMonthLabel();
                    expectInside(*view->monthLabel(), bounds, where);
                    expectWhole(*view->monthLabel(), 1, where);
                    EXPECT_LE(view->monthLabel()->frame().origin.x + view->monthLabel()->frame().size.width,
                        view->backButton()->frame().origin.x)
                        << where << " " << view->monthLabel()->stringValue();
                }
            }
        }
    }
}

// At the reference font the calendar keeps the standard geometry, whatever face the desktop draws with.
TEST_F(CalendarViewFontsTest, TheStandardFrameHoldsAtTheReferenceFont)
{
    DesktopFonts::use("DejaVu Sans", 9.75);
    auto view = CalendarView::initWithFrame(makeRect(5, -2, 150, 150));
    EXPECT_EQ(view->frame(), makeRect(5, -2, 150, 150));
    EXPECT_EQ(view->days().front()->frame().origin.y, 88);
    EXPECT_EQ(view->weekdayLabels().front()->frame().origin.y, 108);
}

/*
 * Exercises text whose attributes are held as runs. A string goes in as UTF-8, rangeOfString turns
 * a piece of it into a range of UTF-16 code units, and addAttribute and removeAttribute split or
 * join runs over such a range. The tests read the outcome through runs() and attributesAtIndex,
 * then check that the measured size of a mixed string agrees with its parts.
 */
#include <platform/graphics/AttributedString.h>
#include <platform/graphics/FontManager.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {

const Font bold13 = Font::boldSystemFontOfSize(13);
const Font regular13 = Font::systemFontOfSize(13);

std::vector<std::string> runTexts(const AttributedString& text)
{
    std::vector<std::string> texts;
    for (const auto& run : text.runs())
        texts.push_back(run.text);
    return texts;
}

// Rounding to a whole number lets the bounds and the equality further down compare line heights
// without fractions.
double lineHeight(const Font& font) { return std::round(AttributedString("Aa", { font, {}, {} }).size().height); }

} // namespace

// The calendar title: the month in bold, then the year in regular.
TEST(AttributedString, RunsOfTheMonthTitle)
{
    AttributedString title("Oct 2016");
    title.addAttribute(bold13, title.rangeOfString("Oct"));
    title.addAttribute(regular13, title.rangeOfString("2016"));

    auto runs = title.runs();
    // The space received no attribute, so two additions give three runs. This has to be an ASSERT,
    // because the lines below index up to runs[2].
    ASSERT_EQ(runTexts(title), (std::vector<std::string> { "Oct", " ", "2016" }));
    EXPECT_EQ(runs[0].range, (Range { 0, 3 }));
    EXPECT_EQ(runs[0].attributes.font, bold13);
    EXPECT_FALSE(runs[1].attributes.font);
    // A range is a location and a length, not a start and an end: "2016" starts at 4 and is 4
    // long.
    EXPECT_EQ(runs[2].range, (Range { 4, 4 }));
    EXPECT_EQ(runs[2].attributes.font, regular13);
    EXPECT_FALSE(runs[2].attributes.foregroundColor);
}

TEST(AttributedString, CountsUtf16CodeUnits)
{
    AttributedString text("\u25CF Fr\u00FChst\u00FCck \U0001F600 9:00");
    // The circle and each accented letter count as one unit, the emoji as a surrogate pair of two:
    // 1 + 1 + 9 + 1 + 2 + 1 + 4 = 19.
    EXPECT_EQ(text.length(), 19u);
    EXPECT_EQ(text.rangeOfString("\u25CF"), (Range { 0, 1 }));
    EXPECT_EQ(text.rangeOfString("st\u00FCck"), (Range { 6, 5 }));
    EXPECT_EQ(text.rangeOfString("\U0001F600"), (Range { 12, 2 }));
    EXPECT_EQ(text.rangeOfString("9:00"), (Range { 15, 4 }));
    EXPECT_EQ(text.rangeOfString("absent").location, Range::notFound);
    EXPECT_EQ(text.rangeOfString("").location, Range::notFound);

    // The range spans both halves of the surrogate pair, so the run's text comes back as one whole
    // character.
    text.addAttribute(Color::grayColor(), text.rangeOfString("\U0001F600"));
    EXPECT_EQ(runTexts(text), (std::vector<std::string> { "\u25CF Fr\u00FChst\u00FCck ", "\U0001F600", " 9:00" }));
}

// What the calendar's buttons do to recolour a one-character title.
TEST(AttributedString, ReplacingTheColourOfARunKeepsTheFont)
{
    AttributedString title("\u25CF", { bold13, Color::blackColor(), {} });
    AttributedString copy = title;
    copy.removeAttribute(AttributeKey::ForegroundColor, { 0, 1 });
    EXPECT_FALSE(copy.attributesAtIndex(0).foregroundColor);
    copy.addAttribute(Color::grayColor(), { 0, 1 });

    ASSERT_EQ(copy.runs().size(), 1u);
    EXPECT_EQ(copy.attributesAtIndex(0).font, bold13);
    EXPECT_EQ(copy.attributesAtIndex(0).foregroundColor, Color::grayColor());
    // The copy holds its own attributes: recolouring it leaves the string it was made from black.
    EXPECT_EQ(title.attributesAtIndex(0).foregroundColor, Color::blackColor());
    EXPECT_NE(copy, title);
}

TEST(AttributedString, EqualNeighboursMergeAndRangesAreClamped)
{
    AttributedString text("abcdef");
    text.addAttribute(bold13, { 1, 2 });
    // The first range covers "bc" and this one "d". They touch and carry equal fonts, so they
    // become the single run "bcd".
    text.addAttribute(bold13, { 3, 1 });
    EXPECT_EQ(runTexts(text), (std::vector<std::string> { "a", "bcd", "ef" }));
    // The length of 100 is cut to the six characters there are. With the font gone everywhere, the
    // text equals one that never had it.
    text.removeAttribute(AttributeKey::Font, { 0, 100 });
    EXPECT_EQ(text, AttributedString("abcdef"));
    // A range that starts past the end adds nothing, not even an empty run.
    text.addAttribute(bold13, { 10, 2 });
    EXPECT_EQ(text.runs().size(), 1u);
    EXPECT_TRUE(AttributedString().runs().empty());
}

TEST(AttributedString, MeasuresTheLineOfItsLargestFont)
{
    // lineHeightForFont rounds these; the calendar's rows and buttons are laid out with them.
    double small = lineHeight(Font::systemFontOfSize(9));
    double buttons = lineHeight(Font::boldSystemFontOfSize(11));
    EXPECT_GE(small, 10);
    EXPECT_LE(small, 12);
    EXPECT_GE(buttons, 12);
    EXPECT_LE(buttons, 14);
    EXPECT_GT(lineHeight(Font::systemFontOfSize(13)), buttons);
    EXPECT_EQ(
        lineHeight(FontManager::sharedFontManager().convertFont(Font::systemFontOfSize(9), FontTrait::Italic)), small);

    AttributedString mixed("Oct 2016");
    mixed.addAttribute(Font::systemFontOfSize(9), { 0, 3 });
    mixed.addAttribute(bold13, { 4, 4 });
    Size size = mixed.size();
    // The tallest run sets the height; neither the 9 point text nor the space without a font may
    // change it.
    EXPECT_EQ(size.height, AttributedString("2016", { bold13, {}, {} }).size().height);
    EXPECT_NEAR(size.width,
        AttributedString("Oct", { Font::systemFontOfSize(9), {}, {} }).size().width
            + AttributedString(" ", {}).size().width + AttributedString("2016", { bold13, {}, {} }).size().width,
        0.5);
    EXPECT_EQ(AttributedString().size(), (Size { 0, 0 }));
}

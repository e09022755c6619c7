/*
 * Checks that colours print as red, green, blue and alpha in hex, that named colours are looked up
 * in the current appearance at each use while fixed ones stay the same, and that hex strings are
 * parsed strictly. The appearance comes from a shared setting that the tests change and the
 * fixture clears.
 */
#include <platform/defaults/qt/Appearance.h>
#include <platform/graphics/Color.h>

#include <gtest/gtest.h>

using namespace platform;

namespace {

class ColorTest : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so a dark setting cannot leak into a test that expects
    // the unset, light state.
    ~ColorTest() override { setSystemValueImpl("AppleInterfaceStyle", std::nullopt); }
};

} // namespace

TEST_F(ColorTest, FixedColoursAsHex)
{
    struct Case {
        Color color;
        const char* hex;
    };
    for (const Case& c : {
             Case { Color::blackColor(), "#000000FF" },
             Case { Color::colorWithWhite(1, 1), "#FFFFFFFF" },
             Case { Color::clearColor(), "#00000000" },
             Case { Color::grayColor(), "#808080FF" },
             Case { Color::lightGrayColor(), "#AAAAAAFF" },
             Case { Color::selectedControlColor(), "#B3D7FFFF" },
             Case { Color::alternateSelectedControlColor(), "#0063E1FF" },
         })
        EXPECT_EQ(c.color.hexString(), c.hex);
}

TEST_F(ColorTest, NamedColoursAreResolvedForTheAppearanceAtEachUse)
{
    Color text = Color::textColor();
    Color secondary = Color::secondaryLabelColor();
    EXPECT_EQ(text.hexString(), "#000000FF");
    EXPECT_EQ(secondary.resolved().red, 0);

    // Anything but "Light" is dark, as the system setting is read.
    for (const char* style : { "Dark", "Graphite" }) {
        setSystemValueImpl("AppleInterfaceStyle", std::string(style));
        EXPECT_TRUE(currentAppearanceIsDark());
        EXPECT_EQ(text.hexString(), "#FFFFFFFF");
        EXPECT_EQ(secondary.resolved().red, 1);
        EXPECT_LT(secondary.resolved().alpha, 1);
        EXPECT_EQ(Color::grayColor().hexString(), "#808080FF");
    }
    setSystemValueImpl("AppleInterfaceStyle", std::string("Light"));
    EXPECT_EQ(text.hexString(), "#000000FF");
    EXPECT_EQ(text, Color::textColor());
    // Both print as #000000FF here, so equality must look beyond the resolved value.
    EXPECT_NE(text, Color::blackColor());
}

TEST_F(ColorTest, ReadsHexStrings)
{
    bool ok = false;
    EXPECT_EQ(Color::colorWithHexString("#0063e1", &ok).hexString(), "#0063E1FF");
    EXPECT_TRUE(ok);
    // The last two of eight digits are alpha: 0x80 is 128, kept as 128/255.
    EXPECT_EQ(Color::colorWithHexString("#FF000080", &ok).resolved().alpha, 128 / 255.0);
    for (const char* bad : { "", "0063E1", "#0063E", "#+12345", "#12345G", "#0063E1F" }) {
        // Reset before each call, so the false below has to come from the parser.
        ok = true;
        EXPECT_EQ(Color::colorWithHexString(bad, &ok), Color::clearColor()) << bad;
        EXPECT_FALSE(ok) << bad;
    }
}

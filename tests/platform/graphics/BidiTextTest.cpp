/*
 * Runs isolatedOutsideText over a table of inputs and expected outputs. Embedding, override and
 * isolate characters are dropped, and text that held one of them, or a right-to-left letter, comes
 * back wrapped in an isolate. Other text, malformed UTF-8 included, comes back unchanged.
 */
#include <platform/graphics/BidiText.h>

#include <gtest/gtest.h>

using platform::isolatedOutsideText;

namespace {

// U+2068 opens an isolate that takes its direction from its content; U+2069 closes it.
const std::string fsi = "\u2068";
const std::string pdi = "\u2069";

TEST(BidiText, DropsDirectionControlsAndIsolatesRightToLeftText)
{
    const std::pair<std::string, std::string> cases[] = {
        { "Standup at 9", "Standup at 9" },
        { "", "" },
        { "caf\u00e9 <b>x</b>", "caf\u00e9 <b>x</b>" },
        { "\u202Eexe.live", fsi + "exe.live" + pdi },
        { "a\u202Ab\u202Bc\u202Cd\u202De", fsi + "abcde" + pdi },
        { "x\u2066y\u2067z\u2068w\u2069", fsi + "xyzw" + pdi },
        { "\u05E9\u05DC\u05D5\u05DD 10:00", fsi + "\u05E9\u05DC\u05D5\u05DD 10:00" + pdi },
        { "Meeting \u0645\u0631\u062D\u0628\u0627", fsi + "Meeting \u0645\u0631\u062D\u0628\u0627" + pdi },
        // Marks only steer the characters beside them, inside the field: they stay.
        { "a\u200Eb", "a\u200Eb" },
        { "broken \xC3 utf-8 \xFF", "broken \xC3 utf-8 \xFF" },
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(isolatedOutsideText(text), shown) << text;
}

} // namespace

/*
 * Compares masked strings with their expected text, then captures standard error to check whole
 * report lines. Messages are masked on their way out, so one that holds a newline still prints as
 * one line.
 */
#include <platform/core/FaultLine.h>

#include <gtest/gtest.h>

namespace {

TEST(FaultLine, MasksEveryControlCharacterAndKeepsOtherText)
{
    // A control character gives one question mark however many bytes it takes: C2 9B becomes a
    // single one, while C2 A0, just past the C1 range, is kept.
    const std::pair<std::string, std::string> cases[] = {
        { "plain /path/to/file.ics", "plain /path/to/file.ics" },
        { "\x1b[31mred\x1b[0m", "?[31mred?[0m" },
        { "two\nlines\r\tand\x7f", "two?lines??and?" },
        // C1 controls in UTF-8: U+009B starts an escape sequence in some terminals.
        { "csi\xc2\x9b"
          "2J",
            "csi?2J" },
        { "caf\xc3\xa9 \xe2\x82\xac \xc2\xa0", "caf\xc3\xa9 \xe2\x82\xac \xc2\xa0" },
        { std::string("nul\0byte", 8), "nul?byte" },
        { "trailing\xc2", "trailing\xc2" },
    };
    for (const auto& [text, masked] : cases)
        EXPECT_EQ(platform::maskedControlCharacters(text), masked) << text;
}

TEST(FaultLine, IsOneLineNamingTheProgram)
{
    testing::internal::CaptureStderr();
    platform::reportFault("the panel said \x1b]0;owned\x07 and\nmore");
    platform::reportFault("cannot start velmora", "velmora-helper");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "velmora: the panel said ?]0;owned? and?more\n"
        "velmora-helper: cannot start velmora\n");
}

} // namespace

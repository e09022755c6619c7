/*
 * Checks the JSON layer under the settings store, which works in two steps. parseObject splits an
 * object into keys and the raw text of their values, and decodeValue turns one such text into a
 * value of a type the store holds. encodeValue and serializeObject go the other way, and a round
 * trip through all four must give back what went in. Failure is an empty optional.
 */
#include <platform/defaults/json/SettingsJson.h>

#include <gtest/gtest.h>

namespace {

using platform::DefaultsValue;
using platform::SettingsJson;
using Members = std::vector<SettingsJson::Member>;

TEST(SettingsJson, ReadsTheMembersOfAnObjectAsRawText)
{
    EXPECT_EQ(SettingsJson::parseObject("{}"), Members {});
    EXPECT_EQ(SettingsJson::parseObject(" \n{ \"a\" : [1, {\"b\": null}] ,\"c\":-0.5e+3 }\n"),
        (Members { { "a", "[1, {\"b\": null}]" }, { "c", "-0.5e+3" } }));
    // A repeated key keeps its first place and takes its last value.
    EXPECT_EQ(SettingsJson::parseObject(R"({"a": 1, "b": 2, "a": 3})"), (Members { { "a", "3" }, { "b", "2" } }));
    // A leading UTF-8 byte order mark is skipped.
    EXPECT_EQ(SettingsJson::parseObject("\xEF\xBB\xBF{\"a\": true}"), (Members { { "a", "true" } }));
    // The key comes back decoded, with the two surrogate escapes joined into one character.
    EXPECT_EQ(SettingsJson::parseObject(R"({"\u00e9\ud83d\ude00": 1})"), (Members { { "é😀", "1" } }));
}

TEST(SettingsJson, RefusesWhatIsNotAJsonObject)
{
    // The last two are a zero byte after a complete object (eight characters and the zero make
    // nine) and brackets nested 10,000 deep, which must be refused without exhausting the stack.
    const std::string texts[] = { "", " ", "[]", "1", "\"a\"", "null", "{", "{\"a\"}", "{\"a\": }", "{\"a\": 1,}",
        "{a: 1}", "{'a': 1}", "{\"a\": 01}", "{\"a\": 1.}", "{\"a\": .5}", "{\"a\": +1}", "{\"a\": 1e}", "{\"a\": tru}",
        "{\"a\": nul}", "{\"a\": \"x\ny\"}", "{\"a\": \"\\x\"}", "{\"a\": \"\\u12\"}", "{} {}", "{\"a\": 1} x",
        "{\"a\": [1 2]}", "{\"a\": \"unterminated}", std::string("{\"a\": 1}\0", 9),
        std::string(10000, '[') + std::string(10000, ']') };
    for (const auto& text : texts)
        EXPECT_FALSE(SettingsJson::parseObject(text)) << text.substr(0, 30);
}

TEST(SettingsJson, DecodesOnlyTheValuesTheStoreHolds)
{
    EXPECT_EQ(SettingsJson::decodeValue("true"), DefaultsValue(true));
    EXPECT_EQ(SettingsJson::decodeValue("false"), DefaultsValue(false));
    EXPECT_EQ(SettingsJson::decodeValue("-2.5e1"), DefaultsValue(-25.0));
    EXPECT_EQ(SettingsJson::decodeValue(R"("a\"\\\/\b\f\n\r\t")"), DefaultsValue(std::string("a\"\\/\b\f\n\r\t")));
    // Half a surrogate pair is no character, so U+FFFD takes its place and the rest of the string
    // is kept.
    EXPECT_EQ(SettingsJson::decodeValue(R"("\ud800x")"), DefaultsValue(std::string("\xEF\xBF\xBDx")));
    EXPECT_EQ(SettingsJson::decodeValue(R"(["a", "b"])"), DefaultsValue(std::vector<std::string> { "a", "b" }));
    EXPECT_EQ(SettingsJson::decodeValue("[]"), DefaultsValue(std::vector<std::string> {}));
    // Valid JSON, but of no type the store holds; 1e400 is beyond the range of a double.
    for (const char* raw : { "null", "{}", "[1]", "[\"a\", null]", "1e400" })
        EXPECT_FALSE(SettingsJson::decodeValue(raw)) << raw;
}

TEST(SettingsJson, WritesWhatItReadsBack)
{
    const DefaultsValue values[] = { true, false, 0.0, 3.0, -7.25, 1e300, 0.1, std::string("plain"),
        std::string("\"quoted\" \\ \n\t\x01 é 😀"), std::vector<std::string> { "x", "" } };
    for (const auto& value : values) {
        auto raw = SettingsJson::encodeValue(value);
        ASSERT_TRUE(raw);
        EXPECT_EQ(SettingsJson::decodeValue(*raw), value) << *raw;
        auto members = SettingsJson::parseObject(SettingsJson::serializeObject({ { "key \"k\"", *raw } }));
        ASSERT_TRUE(members);
        EXPECT_EQ(members->front().key, "key \"k\"");
    }
    EXPECT_EQ(SettingsJson::encodeValue(3.0), "3");
    // Neither byte is valid UTF-8 here, so each becomes its own U+FFFD and the text written stays
    // valid.
    EXPECT_EQ(SettingsJson::encodeValue(std::string("\xC0\xAF")), "\"\xEF\xBF\xBD\xEF\xBF\xBD\"");
    // JSON has no notation for infinity.
    EXPECT_FALSE(SettingsJson::encodeValue(std::numeric_limits<double>::infinity()));
}

} // namespace

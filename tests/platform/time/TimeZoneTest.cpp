#include <platform/core/Locale.h>
#include <platform/time/TimeZone.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using platform::TimeZone;

class TimeZoneEnvironmentTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (const char* tz = std::getenv("TZ"))
            savedTz = tz;
    }
    void TearDown() override
    {
        setTz(savedTz);
        TimeZone::overrideCurrentTimeZone(std::nullopt);
    }
    static void setTz(const std::optional<std::string>& value)
    {
        if (value)
            setenv("TZ", value->c_str(), 1);
        else
            unsetenv("TZ");
        TimeZone::resetSystemTimeZone();
    }
    static std::string systemZone()
    {
        setTz(std::nullopt);
        return TimeZone::currentTimeZoneName();
    }
    std::optional<std::string> savedTz;
};

TEST_F(TimeZoneEnvironmentTest, TakesTheZoneFromTz)
{
    const std::pair<std::string, std::string> cases[] = {
        { "America/New_York", "America/New_York" },
        { ":America/New_York", "America/New_York" },
        { "/usr/share/zoneinfo/Europe/Berlin", "Europe/Berlin" },
        { ":/usr/share/zoneinfo/posix/Asia/Tokyo", "Asia/Tokyo" },
        { "UTC", "UTC" },
    };
    for (const auto& [tz, expected] : cases) {
        setTz(tz);
        EXPECT_EQ(TimeZone::currentTimeZoneName(), expected) << "TZ=" << tz;
    }
}

TEST_F(TimeZoneEnvironmentTest, AnUnknownOrEmptyTzFallsBackToTheSystemZone)
{
    std::string system = systemZone();
    EXPECT_TRUE(TimeZone::isKnownTimeZone(system)) << system;
    setTz("");
    EXPECT_EQ(TimeZone::currentTimeZoneName(), system);
    testing::internal::CaptureStderr();
    setTz("Mars/Olympus_Mons");
    EXPECT_EQ(TimeZone::currentTimeZoneName(), system);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Mars/Olympus_Mons"), std::string::npos) << said;
}

TEST_F(TimeZoneEnvironmentTest, AnOverrideWinsAndCountsAsASettingsChange)
{
    setTz("America/New_York");
    auto before = platform::Locale::settingsGeneration();
    TimeZone::overrideCurrentTimeZone("Europe/Berlin");
    EXPECT_GT(platform::Locale::settingsGeneration(), before);
    EXPECT_EQ(TimeZone::currentTimeZoneName(), "Europe/Berlin");
    TimeZone::overrideCurrentTimeZone(std::nullopt);
    EXPECT_EQ(TimeZone::currentTimeZoneName(), "America/New_York");
}

TEST(TimeZone, KnowsTheZoneDatabaseNames)
{
    EXPECT_TRUE(TimeZone::isKnownTimeZone("Europe/Berlin"));
    EXPECT_TRUE(TimeZone::isKnownTimeZone("UTC"));
    EXPECT_FALSE(TimeZone::isKnownTimeZone("Nowhere/Else"));
    EXPECT_FALSE(TimeZone::isKnownTimeZone(""));
}

TEST(TimeZone, FindsTheIanaNameThatACalendarFileMeans)
{
    const std::pair<const char*, const char*> cases[] = {
        { "Europe/Berlin", "Europe/Berlin" },
        { "/mozilla.org/20050126_1/America/New_York", "America/New_York" },
        { "/freeassociation.sourceforge.net/Tzfile/Asia/Kolkata", "Asia/Kolkata" },
        { "W. Europe Standard Time", "Europe/Berlin" },
        { "Eastern Standard Time", "America/New_York" },
        { "Nowhere/Else", "" },
        { "", "" },
    };
    for (const auto& [identifier, name] : cases)
        EXPECT_EQ(TimeZone::ianaTimeZoneName(identifier), name) << identifier;
}

} // namespace

/*
 * Checks where the current time zone comes from and which zone names are understood. An override
 * comes first, then the TZ variable, then the system's own zone when TZ is unset, empty or
 * unknown. TZ and the override belong to the whole process, so the fixture saves and restores the
 * one and lifts the other. POSIX rule strings are compared with the C library's local time, and
 * the last tests cover name lookup, which needs no fixture.
 */
#include <platform/core/Locale.h>
#include <platform/time/DateFormatter.h>
#include <platform/time/TimeZone.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

using platform::TimeZone;

class TimeZoneEnvironmentTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The optional keeps an unset TZ apart from an empty one, so that TearDown can restore
        // either exactly.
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
        // The variable has to be changed first: the reset makes the zone be determined afresh, and
        // without it a zone found earlier could stay in use.
        TimeZone::resetSystemTimeZone();
    }
    // Leaves TZ unset when it returns; a caller that needs a value has to set it again.
    static std::string systemZone()
    {
        setTz(std::nullopt);
        return TimeZone::currentTimeZoneName();
    }
    std::optional<std::string> savedTz;
};

TEST_F(TimeZoneEnvironmentTest, TakesTheZoneFromTz)
{
    // A leading colon and the zoneinfo folder, with or without its posix subfolder, are dropped to
    // leave the plain database name.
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
    // Capturing starts before TZ is set, so the message is caught whether it is written at the
    // reset or at the first lookup.
    testing::internal::CaptureStderr();
    setTz("Mars/Olympus_Mons");
    EXPECT_EQ(TimeZone::currentTimeZoneName(), system);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Mars/Olympus_Mons"), std::string::npos) << said;
}

// The clock shows what `date` shows: for a POSIX TZ string the C library is the judge, hour by hour over a
// leap year and a common one.
TEST_F(TimeZoneEnvironmentTest, PosixTzStringsKeepTheClockOfTheCLibrary)
{
    // POSIX offsets are what is added to local time to reach UTC, so "<+14>-14" is 14 hours ahead.
    // J60 never counts 29 February and is always 1 March. A plain day number counts from zero: 50
    // is 20 February, and its time of 26 hours means 2:00 on the 21st.
    const char* strings[] = {
        "EST5EDT,M3.2.0,M11.1.0",
        "<+14>-14",
        "UTC0",
        "CET-1CEST,M3.5.0,M10.5.0/3",
        "AEST-10AEDT,M10.1.0,M4.1.0/3",
        "<+0330>-3:30",
        "<-03>3<-02>,M3.5.0/-2,M10.5.0/-1",
        "IST-1GMT0,M10.5.0,M3.5.0/1",
        "XXX3YYY,J60/1:30,J300/25",
        "ABC-2DEF,40,50/26",
        "PST8PDT",
        ":MST7MDT,M3.2.0/2:00:00,M11.1.0/2:00:00",
    };
    for (const char* tz : strings) {
        testing::internal::CaptureStderr();
        setTz(tz);
        // The whole rule string serves as the zone's name, without the leading colon.
        EXPECT_EQ(TimeZone::currentTimeZoneName(), tz[0] == ':' ? tz + 1 : tz);
        // An accepted string must not draw the warning that an unknown name does.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "TZ=" << tz;
        ::tzset();
        platform::DateFormatter formatter;
        formatter.setDateFormat(std::string("yyyy-MM-dd HH:mm"));
        int differences = 0;
        // Runs from the start of 2024 to the start of 2026 in UTC, 731 days or 17544 hours. It
        // stops after three differences, so that a wrong rule does not print thousands of
        // failures.
        for (std::time_t at = 1704067200; at < 1767225600 && differences < 3; at += 3600) {
            std::tm local {};
            ::localtime_r(&at, &local);
            char expected[32];
            // Has to match the formatter's pattern field by field, as the two texts are compared
            // whole.
            std::strftime(expected, sizeof expected, "%Y-%m-%d %H:%M", &local);
            const std::string shown
                = formatter.stringFromDate(platform::Date::dateWithTimeIntervalSince1970(static_cast<double>(at)));
            if (shown != expected) {
                ++differences;
                ADD_FAILURE() << "TZ=" << tz << " at " << at << ": " << shown << " where the C library says "
                              << expected;
            }
        }
    }
}

TEST_F(TimeZoneEnvironmentTest, AnOverrideWinsAndCountsAsASettingsChange)
{
    setTz("America/New_York");
    // Read after setTz, so that only the override can account for the increase.
    auto before = platform::Locale::settingsGeneration();
    TimeZone::overrideCurrentTimeZone("Europe/Berlin");
    EXPECT_GT(platform::Locale::settingsGeneration(), before);
    EXPECT_EQ(TimeZone::currentTimeZoneName(), "Europe/Berlin");
    // Lifting the override brings back the zone from TZ, which had stayed set underneath.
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
    // Calendar files may put a vendor's path before the name or use a Windows zone name. The path
    // is cut off, the Windows name is mapped to one database zone, and anything unknown or empty
    // gives the empty text.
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

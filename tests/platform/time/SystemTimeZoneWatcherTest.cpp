/*
 * Checks that a live watcher tells of a change made to the machine's zone files, and that a
 * formatter made earlier then prints in the new zone. The fixture lays out a false zone folder set
 * to New York before a test makes its watcher, so the counter rises only for later changes. The
 * tests change files, let the event loop run until the watcher has looked, and compare the counter
 * or the text of one fixed instant.
 */
#include <platform/core/Locale.h>
#include <platform/time/DateFormatter.h>
#include <platform/time/SystemTimeZoneWatcher.h>
#include <platform/time/TimeZone.h>

#include <support/FakeSystemZone.h>
#include <support/FolderChanges.h>
#include <support/TestEnvironment.h>
#include <support/Wait.h>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <unistd.h>

namespace {

using platform::Date;
using platform::DateFormatter;
using platform::Locale;
using platform::SystemTimeZoneWatcher;
using platform::TimeZone;
using testing_support::FakeSystemZone;

// 1 July 2016, 20:30 UTC: a different day or hour in each zone below.
const Date instant = Date::dateWithTimeIntervalSince1970(1467405000);

class SystemTimeZoneWatcherTest : public testing::Test {
protected:
    void SetUp() override
    {
        // No system bus, whatever the machine has: the files alone must do.
        setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/system_bus_socket", 1);
        Locale::overrideCurrentLocale("en_US");
        zone.linkTo("America/New_York");
        // Comes after the link is made, so that a zone remembered from an earlier test gives way
        // to New York.
        TimeZone::resetSystemTimeZone();
        formatter.setDateFormat("d H:mm");
    }
    void TearDown() override { Locale::overrideCurrentLocale(std::nullopt); }

    FakeSystemZone zone { testing_support::makeTemporaryFolder("etc") };
    DateFormatter formatter;
    int changes = 0;
};

TEST_F(SystemTimeZoneWatcherTest, AChangedSystemZoneIsFollowedWithoutARestart)
{
    SystemTimeZoneWatcher watcher([this] { ++changes; });
    ASSERT_EQ(formatter.stringFromDate(instant), "1 16:30");
    // The steps share one folder and run in order: the third removes the link, the fourth rewrites
    // the name file the third made, and the fifth can make its link only because none is left.
    const struct {
        const char* how;
        std::function<void()> change;
        const char* shown;
    } cases[] = {
        { "ln -sf", [&] { zone.linkTo("Europe/Berlin"); }, "1 22:30" },
        { "a new link renamed over", [&] { zone.renameLinkTo("Asia/Tokyo"); }, "2 5:30" },
        { "the link gone, the zone named in the name file",
            [&] {
                unlink(zone.linkPath().c_str());
                testing_support::writeFile(zone.namePath(), "Europe/Lisbon\n");
            },
            "1 21:30" },
        { "the name file written in place",
            [&] {
                // Opened with r+, the file is not cut short: 13 new bytes over the old 14 leave
                // one extra line end after the name.
                std::FILE* file = std::fopen(zone.namePath().c_str(), "r+");
                std::fputs("Asia/Kolkata\n", file);
                std::fclose(file);
            },
            "2 2:00" },
        { "a relative link", [&] { symlink("../usr/share/zoneinfo/America/Los_Angeles", zone.linkPath().c_str()); },
            "1 13:30" },
    };
    for (const auto& step : cases) {
        SCOPED_TRACE(step.how);
        // The wait is for any rise over this value, so a step that is told twice still passes.
        int before = changes;
        step.change();
        ASSERT_TRUE(testing_support::waitUntil([&] { return changes > before; }));
        EXPECT_EQ(formatter.stringFromDate(instant), step.shown);
    }
}

TEST_F(SystemTimeZoneWatcherTest, OtherChangesInTheFolderAreNoZoneChange)
{
    SystemTimeZoneWatcher watcher([this] { ++changes; });
    auto generation = Locale::settingsGeneration();
    std::string folder = zone.linkPath().substr(0, zone.linkPath().rfind('/'));
    testing_support::writeFile(folder + "/resolv.conf", "nameserver 127.0.0.1\n");
    // The link is made anew but names the same zone, so the folder changes while the zone does
    // not.
    zone.linkTo("America/New_York");
    // The watcher has the changes once they are told; it looks at them once they have settled.
    ASSERT_TRUE(testing_support::folderChangesTold(folder));
    QCoreApplication::processEvents();
    ASSERT_TRUE(testing_support::runTimersDueWithin(200));
    EXPECT_EQ(changes, 0);
    // Formatters and calendars are not rebuilt for nothing.
    EXPECT_EQ(Locale::settingsGeneration(), generation);
}

} // namespace

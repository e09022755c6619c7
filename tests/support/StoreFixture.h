#pragma once

#include "FakeClock.h"
#include "TestEnvironment.h"

#include <platform/core/Locale.h>
#include <platform/defaults/UserDefaults.h>
#include <platform/statusbar/StatusBar.h>
#include <platform/time/TimeZone.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace testing_support {

// A test with its own empty store, a fresh status bar, a fixed locale and zone and a fake clock.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        storePath = makeTemporaryFolder("store") + "/settings.json";
        platform::UserDefaults::setStandardStorePath(storePath);
        platform::Locale::overrideCurrentLocale(std::string("en_US"));
        platform::TimeZone::overrideCurrentTimeZone(std::string("America/New_York"));
        platform::UserDefaults::setSystemValue("AppleInterfaceStyle", std::nullopt);
        statusBar = std::make_shared<platform::StatusBar>();
        platform::StatusBar::setSystemStatusBar(statusBar);
        clock = FakeClock::install(0);
    }
    void TearDown() override
    {
        platform::Clock::install(nullptr);
        platform::StatusBar::setSystemStatusBar(nullptr);
        platform::UserDefaults::setStandardStorePath("");
        platform::Locale::overrideCurrentLocale(std::nullopt);
        platform::TimeZone::overrideCurrentTimeZone(std::nullopt);
    }
    std::shared_ptr<platform::UserDefaults> store() const { return platform::UserDefaults::standardUserDefaults(); }
    // Seconds since the reference date of a local wall time in the fixture's zone.
    static double localTime(int year, int month, int day, int hour = 12, int minute = 0, double second = 0);

    std::string storePath;
    std::shared_ptr<platform::StatusBar> statusBar;
    std::shared_ptr<FakeClock> clock;
};

} // namespace testing_support

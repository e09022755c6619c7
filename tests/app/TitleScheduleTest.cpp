/*
 * Checks when the title's timer should tick, first by calling the schedule's functions with
 * computed dates, then through the application delegate driven by the fixture's settable clock.
 * Ticks land a tenth of a second past the start of a second or a minute, depending on whether the
 * pattern shows seconds. Expected values are offsets in seconds from the start of a local minute.
 */
#include <app/AppDelegate.h>
#include <app/TitleSchedule.h>
#include <settings/PreferenceKeys.h>

#include <platform/core/Application.h>
#include <platform/core/NotificationCenter.h>
#include <platform/core/SystemClockWatcher.h>
#include <platform/time/TimeZone.h>

#include <support/StoreFixture.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace platform;
using testing_support::StoreFixture;

namespace {

class TitleScheduleTest : public StoreFixture {
protected:
    void TearDown() override
    {
        // The shared application outlives each test, so the delegate is detached before the
        // fixture's own teardown.
        Application::sharedApplication().setDelegate(nullptr);
        StoreFixture::TearDown();
    }
    static double next(double now, const std::optional<std::string>& pattern)
    {
        return TitleSchedule::nextTick(Date(now), pattern).timeIntervalSinceReferenceDate();
    }
};

} // namespace

TEST_F(TitleScheduleTest, ATitleWithoutSecondsTicksOnceAMinuteATenthPastItsStart)
{
    const double minute = localTime(2017, 3, 7, 14, 5);
    // The tick lies strictly after now: 0.05 gives 0.1, but 0.1 itself gives 60.1. A quoted 's' is
    // literal text and leaves the pattern on minutes, while the doubled quote in 'o''clock' is an
    // escaped apostrophe, so the s after it still counts as a field. SSS and A change within a
    // second and tick each second too.
    const struct {
        std::optional<std::string> pattern;
        double now;
        double tick;
    } cases[] = {
        { "EEE h:mm aa", 30.4, 60.1 },
        { "EEE h:mm aa", 0.05, 0.1 },
        { "EEE h:mm aa", 0.1, 60.1 },
        { "EEE h:mm aa", 59.99, 60.1 },
        { std::nullopt, 30.4, 60.1 },
        { "'s' EEE", 30.4, 60.1 },
        { "h:mm:ss", 30.4, 31.1 },
        { "h:mm:ss", 30.05, 30.1 },
        { "h:mm:ss", 30.1, 31.1 },
        { "h:mm 'o''clock' s", 30.4, 31.1 },
        { "SSS", 30.4, 31.1 },
        { "A", 30.4, 31.1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern.value_or("(none)") + " at " + std::to_string(c.now));
        EXPECT_NEAR(next(minute + c.now, c.pattern), minute + c.tick, 1e-6);
    }
}

// Liberia kept 44 minutes 30 seconds behind UTC until 1972: its minutes began at half past UTC's.
TEST_F(TitleScheduleTest, TheMinuteIsTheZonesEvenWhenItsOffsetHasSeconds)
{
    TimeZone::overrideCurrentTimeZone(std::string("Africa/Monrovia"));
    const double utcMinute = Date::dateWithTimeIntervalSince1970(44668800).timeIntervalSinceReferenceDate();
    // Local time at this UTC minute ends in 30 seconds, so the next local minute starts at UTC
    // second 30, not 60.
    EXPECT_NEAR(next(utcMinute + 10, "h:mm"), utcMinute + 30.1, 1e-6);
}

TEST_F(TitleScheduleTest, AnExpiryTakesTheFirstTickNotBeforeIt)
{
    const double now = localTime(2017, 3, 7, 14, 5, 10.5);
    // Unlike the next tick, an expiry exactly on a tick keeps it: 30.1 stays 30.1. The expiry at
    // 2.0 is already past at 10.5, so the search starts from now and gives 11.1.
    for (const auto& [expiry, tick] : { std::pair { 30.05, 30.1 }, { 30.1, 30.1 }, { 30.2, 31.1 }, { 2.0, 11.1 } }) {
        double from
            = TitleSchedule::firstTickFrom(Date(now - 10.5 + expiry), Date(now)).timeIntervalSinceReferenceDate();
        EXPECT_NEAR(from, now - 10.5 + tick, 1e-6) << expiry;
    }
}

// The delegate's timer: the first tick as ever, then only when the title can change, and at once for whatever
// changes the title in between.
TEST_F(TitleScheduleTest, TheDelegatesTimerWaitsForTheNextChangeOfItsTitle)
{
    const double minute = localTime(2017, 3, 7, 14, 5);
    clock->set(minute + 30.4);
    auto delegate = std::make_shared<AppDelegate>();
    Application::sharedApplication().setDelegate(delegate);
    delegate->applicationDidFinishLaunching(Notification { "launch", std::nullopt });
    // Asks the delegate for its timer on each call, so a replaced timer is seen as well.
    auto fireDate = [&] { return delegate->timer()->fireDate().timeIntervalSinceReferenceDate() - minute; };
    EXPECT_NEAR(fireDate(), 31.1, 1e-6);

    // The clock moves before the timer is fired by hand, because the following tick is worked out
    // from the current time.
    clock->set(minute + 31.1);
    delegate->timer()->fire();
    EXPECT_NEAR(fireDate(), 60.1, 1e-6);

    // Storing the pattern is enough to reschedule: at 31.1 the pending tick moves from 60.1 to
    // 32.1.
    store()->setObject(std::string("h:mm:ss"), settings::dateFormat);
    EXPECT_NEAR(fireDate(), 32.1, 1e-6) << "a new pattern shows at the next second";
    clock->set(minute + 32.1);
    delegate->timer()->fire();
    EXPECT_EQ(delegate->statusItem()->button()->title(), "2:05:32");
    EXPECT_NEAR(fireDate(), 33.1, 1e-6);

    clock->set(minute + 32.5);
    NotificationCenter::defaultCenter().postNotificationName(SystemClockDidChangeNotification, std::nullopt);
    EXPECT_NEAR(fireDate(), 32.5, 1e-6) << "a clock set or resumed ticks at once";
    delegate->applicationWillTerminate(Notification {});
}

// The clock's second timer as the program sets it up (first fire 0.1 s after the next whole second, then every
// second) against a wall clock that jumps and daylight-saving changes that pass.
#include <platform/core/Locale.h>
#include <platform/core/RunLoop.h>
#include <platform/core/SystemClock.h>
#include <platform/core/Timer.h>
#include <platform/time/DateFormatter.h>
#include <platform/time/TimeZone.h>

#include <support/FakeClock.h>
#include <support/Wait.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::Date;
using platform::DateFormatter;
using platform::Repeats;
using platform::RunLoop;
using platform::RunLoopMode;
using platform::Timer;

// The system clock moved by an offset, as a clock set by the user or NTP is: time passes at its real pace.
class OffsetClock final : public platform::Clock {
public:
    double now() const override { return platform::SystemClock::secondsSinceReferenceDate() + offset; }
    double offset = 0;
};

struct Shown {
    std::string label;
    std::string day;
    bool operator==(const Shown&) const = default;
};

struct Tick {
    double now;
    Shown shown;
};

class ClockTickTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::Locale::overrideCurrentLocale("en_US");
        label.setDateFormat("EEE h:mm aa");
        day.setDateFormat("d");
    }
    void TearDown() override
    {
        if (timer)
            timer->invalidate();
        platform::Locale::overrideCurrentLocale(std::nullopt);
        platform::TimeZone::overrideCurrentTimeZone(std::nullopt);
    }
    void startTicking()
    {
        double now = Date::now().timeIntervalSinceReferenceDate();
        timer = std::make_shared<Timer>(
            Date(std::ceil(now) + 0.1), 1.0,
            [this] {
                Date now = Date::now();
                ticks.push_back(
                    { now.timeIntervalSinceReferenceDate(), label.stringFromDate(now), day.stringFromDate(now) });
            },
            Repeats::Yes);
        RunLoop::mainRunLoop().addTimer(timer, RunLoopMode::Default);
    }
    bool waitForTicks(std::size_t count)
    {
        return testing_support::waitUntil([&] { return ticks.size() >= count; });
    }
    double nextFireDate() const { return timer->fireDate().timeIntervalSinceReferenceDate(); }

    DateFormatter label;
    DateFormatter day;
    std::shared_ptr<Timer> timer;
    std::vector<Tick> ticks;
    testing_support::ClockGuard clockGuard;
};

// The clock stands still between steps, so the fire dates can be checked exactly.
TEST_F(ClockTickTest, AfterAJumpItTicksOnceAndThenAtOneTenthPastEachSecondOfTheNewTime)
{
    const double start = 500'000'000;
    auto clock = testing_support::FakeClock::install(start + 0.5);
    startTicking();
    clock->set(start + 1.1);
    ASSERT_TRUE(waitForTicks(1));
    const struct {
        const char* what;
        double jump;
    } cases[] = {
        // To before the timer's first fire date.
        { "set back by an hour", -3600.05 },
        { "set forward by seconds", 3.37 },
        { "resumed after a night's suspension", 8 * 3600 + 0.52 },
        { "set back by seconds", -2.6 },
        { "set back by less than a second", -0.4 },
        { "set forward to just before a tick", 5.99 },
    };
    for (const auto& step : cases) {
        SCOPED_TRACE(step.what);
        std::size_t before = ticks.size();
        double now = clock->now() + step.jump;
        clock->set(now);
        // At once, showing the new time, and once only: the ticks the jump skipped are not made up for.
        ASSERT_TRUE(waitForTicks(before + 1));
        // A tick made up for would be armed at once; the next one is a tenth of a second away or more.
        ASSERT_TRUE(testing_support::runTimersDueWithin(50));
        ASSERT_EQ(ticks.size(), before + 1);
        EXPECT_DOUBLE_EQ(ticks.back().now, now);
        double expected = std::floor(now - 0.1) + 1.1;
        EXPECT_NEAR(nextFireDate(), expected, 1e-6);
        // Then on the grid of the new time.
        clock->set(expected);
        ASSERT_TRUE(waitForTicks(before + 2));
        EXPECT_NEAR(nextFireDate(), expected + 1, 1e-6);
    }
}

// Real time passes, so this also shows the ticks never coming early; each pass takes about a second.
TEST_F(ClockTickTest, DaylightSavingChangesShowTheRightTimeAndDayAtEachTick)
{
    const struct {
        const char* zone;
        // The first instant after the change, in seconds since 1970.
        double change;
        Shown before;
        Shown after;
    } cases[] = {
        { "America/New_York", 1457852400, { "Sun 1:59 AM", "13" }, { "Sun 3:00 AM", "13" } },
        { "America/New_York", 1478412000, { "Sun 1:59 AM", "6" }, { "Sun 1:00 AM", "6" } },
        { "America/New_York", 1478404800, { "Sat 11:59 PM", "5" }, { "Sun 12:00 AM", "6" } },
        { "Europe/Berlin", 1459040400, { "Sun 1:59 AM", "27" }, { "Sun 3:00 AM", "27" } },
        { "Europe/Berlin", 1477789200, { "Sun 2:59 AM", "30" }, { "Sun 2:00 AM", "30" } },
    };
    auto clock = std::make_shared<OffsetClock>();
    platform::Clock::install(clock);
    startTicking();
    for (const auto& pass : cases) {
        SCOPED_TRACE(std::string(pass.zone) + " at " + std::to_string(pass.change));
        platform::TimeZone::overrideCurrentTimeZone(std::string(pass.zone));
        double change = pass.change - Date::referenceDateSince1970;
        std::size_t first = ticks.size();
        clock->offset = change - 1.5 - platform::SystemClock::secondsSinceReferenceDate();
        ASSERT_TRUE(testing_support::waitUntil([&] { return ticks.size() > first && ticks.back().now >= change; }));
        EXPECT_LT(ticks[first].now, change);
        for (std::size_t index = first; index < ticks.size(); ++index) {
            const Tick& tick = ticks[index];
            EXPECT_EQ(tick.shown, tick.now < change ? pass.before : pass.after)
                << tick.shown.label << ", " << tick.shown.day << " at " << tick.now - change;
        }
        // The first tick after the change is the one 0.1 s past its first second, or a later one: never early.
        EXPECT_GE(ticks.back().now, change + 0.1 - 1e-6);
        double fireDate = nextFireDate();
        EXPECT_NEAR(fireDate - std::floor(fireDate), 0.1, 1e-6);
    }
}

} // namespace

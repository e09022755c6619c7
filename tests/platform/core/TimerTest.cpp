#include <platform/core/RunLoop.h>
#include <platform/core/Timer.h>

#include <support/FakeClock.h>
#include <support/Wait.h>

#include <gtest/gtest.h>

namespace {

using platform::Date;
using platform::Repeats;
using platform::RunLoop;
using platform::RunLoopMode;
using platform::Timer;
using testing_support::FakeClock;

// The fake clock stands still between steps, so a timer fires only once a test has moved the clock past its
// fire date and let the event loop run. A timer's wake-ups are Qt timers armed for the time left on the fake
// clock: that nothing fired is asserted once a Qt timer due after the next wake-up has fired.
class TimerTest : public testing::Test {
protected:
    void SetUp() override { clock = FakeClock::install(start); }
    void TearDown() override
    {
        for (const auto& timer : timers)
            timer->invalidate();
        RunLoop::mainRunLoop().exitTrackingMode();
    }
    std::shared_ptr<Timer> schedule(
        double fireDate, double interval, int& count, RunLoopMode mode, Repeats repeats = Repeats::Yes)
    {
        auto timer = std::make_shared<Timer>(
            Date(fireDate), interval, [&count] { ++count; }, repeats);
        RunLoop::mainRunLoop().addTimer(timer, mode);
        timers.push_back(timer);
        return timer;
    }
    static bool waitFor(const int& count, int expected)
    {
        return testing_support::waitUntil([&] { return count >= expected; });
    }

    static constexpr double start = 1000.0;
    std::shared_ptr<FakeClock> clock;
    std::vector<std::shared_ptr<Timer>> timers;
    testing_support::ClockGuard clockGuard;
};

TEST_F(TimerTest, ARepeatingTimerFiresOnTheGridOfItsFirstFireDate)
{
    int count = 0;
    auto timer = schedule(start + 0.05, 0.1, count, RunLoopMode::Default);
    EXPECT_TRUE(timer->repeats());
    EXPECT_DOUBLE_EQ(timer->timeInterval(), 0.1);
    // Its wake-up, 50 ms on, finds the clock before the fire date.
    ASSERT_TRUE(testing_support::runTimersDueWithin(100));
    EXPECT_EQ(count, 0);

    // A little late: the next fire date is still on the grid, not an interval after the late firing.
    clock->set(start + 0.08);
    ASSERT_TRUE(waitFor(count, 1));
    EXPECT_NEAR(timer->fireDate().timeIntervalSinceReferenceDate(), start + 0.15, 1e-9);

    // The clock set forward: one firing, no burst for the fire dates missed, then on the grid again.
    clock->set(start + 5.02);
    ASSERT_TRUE(waitFor(count, 2));
    ASSERT_TRUE(testing_support::runTimersDueWithin(100));
    EXPECT_EQ(count, 2);
    EXPECT_NEAR(timer->fireDate().timeIntervalSinceReferenceDate(), start + 5.05, 1e-9);

    // The clock set back by far more than an interval: the next tick comes at the grid point after the new
    // time, not after the clock has caught up with the old fire date.
    clock->set(start + 2.02);
    ASSERT_TRUE(waitFor(count, 3));
    EXPECT_NEAR(timer->fireDate().timeIntervalSinceReferenceDate(), start + 2.05, 1e-9);
}

// A timer that knows when it is next needed moves its fire date, also from its own action; the interval's grid
// moves with it.
TEST_F(TimerTest, AMovedFireDateTakesTheGridWithIt)
{
    int count = 0;
    auto timer = schedule(start + 0.05, 0.1, count, RunLoopMode::Default);
    timer->setFireDate(Date(start + 0.32));
    clock->set(start + 0.3);
    // Past the old fire date's wake-up, and the new one's (armed for 320 ms when the fire date moved).
    ASSERT_TRUE(testing_support::runTimersDueWithin(400));
    EXPECT_EQ(count, 0);
    clock->set(start + 0.33);
    ASSERT_TRUE(waitFor(count, 1));
    EXPECT_NEAR(timer->fireDate().timeIntervalSinceReferenceDate(), start + 0.42, 1e-9);

    int skipping = 0;
    std::shared_ptr<Timer> skipper;
    skipper = std::make_shared<Timer>(
        Date(start + 0.5), 0.1,
        [&] {
            ++skipping;
            skipper->setFireDate(Date::now().dateByAddingTimeInterval(5));
        },
        Repeats::Yes);
    timers.push_back(skipper);
    RunLoop::mainRunLoop().addTimer(skipper, RunLoopMode::Default);
    clock->set(start + 0.5);
    ASSERT_TRUE(waitFor(skipping, 1));
    clock->set(start + 1.5);
    // Past the wake-up that the old grid would have had, 100 ms on.
    ASSERT_TRUE(testing_support::runTimersDueWithin(150));
    EXPECT_EQ(skipping, 1);
    EXPECT_NEAR(skipper->fireDate().timeIntervalSinceReferenceDate(), start + 5.5, 1e-9);
}

TEST_F(TimerTest, DefaultModeTimersPauseWhileTrackingAndCatchUpOnce)
{
    int defaultCount = 0, commonCount = 0, trackingCount = 0;
    auto timer = schedule(start + 0.05, 0.1, defaultCount, RunLoopMode::Default);
    schedule(start + 0.05, 0.1, commonCount, RunLoopMode::Common);
    schedule(start + 0.05, 0.1, trackingCount, RunLoopMode::EventTracking);

    RunLoop::mainRunLoop().enterTrackingMode();
    EXPECT_EQ(RunLoop::currentRunLoop().currentMode(), RunLoopMode::EventTracking);
    clock->set(start + 0.52);
    ASSERT_TRUE(waitFor(commonCount, 1));
    ASSERT_TRUE(waitFor(trackingCount, 1));
    ASSERT_TRUE(testing_support::runTimersDueWithin(100));
    EXPECT_EQ(defaultCount, 0);

    RunLoop::mainRunLoop().exitTrackingMode();
    ASSERT_TRUE(waitFor(defaultCount, 1));
    ASSERT_TRUE(testing_support::runTimersDueWithin(100));
    EXPECT_EQ(defaultCount, 1);
    EXPECT_NEAR(timer->fireDate().timeIntervalSinceReferenceDate(), start + 0.55, 1e-9);
    // The tracking-only timer waits in the default mode in its turn.
    int trackingBefore = trackingCount;
    clock->set(start + 0.72);
    ASSERT_TRUE(waitFor(defaultCount, 2));
    EXPECT_EQ(trackingCount, trackingBefore);
}

TEST_F(TimerTest, AOneShotTimerFiresOnceAndLeavesTheRunLoop)
{
    int count = 0;
    auto timer = schedule(start + 0.02, 5, count, RunLoopMode::Default, Repeats::No);
    std::weak_ptr<Timer> watched = timer;
    timers.clear();
    timer.reset();
    clock->set(start + 0.03);
    ASSERT_TRUE(waitFor(count, 1));
    ASSERT_TRUE(testing_support::runTimersDueWithin(50));
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(watched.expired());
}

TEST_F(TimerTest, ATimerThatInvalidatesItselfInItsActionStops)
{
    int count = 0;
    std::shared_ptr<Timer> timer;
    timer = std::make_shared<Timer>(
        Date(start + 0.01), 0.05,
        [&] {
            ++count;
            timer->invalidate();
            timer.reset();
        },
        Repeats::Yes);
    RunLoop::mainRunLoop().addTimer(timer, RunLoopMode::Default);
    clock->set(start + 1);
    ASSERT_TRUE(waitFor(count, 1));
    clock->set(start + 2);
    ASSERT_TRUE(testing_support::runTimersDueWithin(100));
    EXPECT_EQ(count, 1);
}

TEST_F(TimerTest, FireRunsTheActionAndARepeatingTimerKeepsItsSchedule)
{
    int count = 0;
    auto repeating = schedule(start + 10, 1, count, RunLoopMode::Default);
    repeating->fire();
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(repeating->isValid());
    EXPECT_EQ(repeating->fireDate(), Date(start + 10));

    auto once = std::make_shared<Timer>(
        Date(start + 10), 0, [&] { ++count; }, Repeats::No);
    once->fire();
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(once->isValid());
}

TEST_F(TimerTest, APlaceholderOrAnUnscheduledTimerNeverFires)
{
    auto placeholder = std::make_shared<Timer>();
    EXPECT_FALSE(placeholder->isValid());
    RunLoop::mainRunLoop().addTimer(placeholder, RunLoopMode::Default);
    placeholder->fire();

    int count = 0;
    auto unscheduled = std::make_shared<Timer>(
        Date(start), 0.01, [&] { ++count; }, Repeats::Yes);
    clock->set(start + 1);
    ASSERT_TRUE(testing_support::runTimersDueWithin(50));
    EXPECT_EQ(count, 0);
}

} // namespace

#pragma once

#include <QTest>
#include <QTimer>

namespace testing_support {

// How long a test waits for an event before it calls the wait a hang: far longer than any event takes on a
// loaded machine, so that reaching it means the event never came.
constexpr int hangDeadlineMs = 60000;

// Runs the event loop until the condition holds; false only when the deadline passed first.
template <typename Condition> bool waitUntil(Condition condition, int deadlineMs = hangDeadlineMs)
{
    return QTest::qWaitFor(condition, deadlineMs);
}

// Runs the event loop until a Qt timer of this many milliseconds, started now, has fired. Qt fires its timers in
// the order they fall due, so by then every timer due sooner has fired, however loaded the machine: what a timer
// armed for less would have done, it has done. For tests that assert that something did not happen.
inline bool runTimersDueWithin(int milliseconds)
{
    bool passed = false;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, [&passed] { passed = true; });
    return waitUntil([&passed] { return passed; });
}

} // namespace testing_support

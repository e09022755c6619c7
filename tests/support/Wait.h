#pragma once

#include <QTest>

namespace testing_support {

// How long a test waits for an event before it calls the wait a hang: far longer than any event takes on a
// loaded machine, so that reaching it means the event never came.
constexpr int hangDeadlineMs = 60000;

// Runs the event loop until the condition holds; false only when the deadline passed first.
template <typename Condition> bool waitUntil(Condition condition, int deadlineMs = hangDeadlineMs)
{
    return QTest::qWaitFor(condition, deadlineMs);
}

} // namespace testing_support

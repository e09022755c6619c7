// Notifications within the process: a post on the main thread reaches the observers at once, a post from a
// worker thread reaches them on the main thread, and an object narrows what an observer sees.
#include <platform/core/NotificationCenter.h>

#include <QCoreApplication>
#include <QThread>
#include <support/Wait.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using platform::Notification;
using platform::NotificationCenter;
using platform::NotificationName;

// The centre is shared by the whole process, so registrations outlast a test unless they are taken
// back. The addresses of the two ints serve as observer identities; their values are not read.
class NotificationCenterTest : public testing::Test {
protected:
    void TearDown() override
    {
        // The callbacks hold references to vectors local to the test body, which are gone by now;
        // a later post would write through them. Removing an observer that is no longer
        // registered, or never was, has to be harmless here.
        NotificationCenter::defaultCenter().removeObserver(&first);
        NotificationCenter::defaultCenter().removeObserver(&second);
    }
    void observe(const int* observer, const std::optional<std::string>& object, std::vector<std::string>& seen)
    {
        NotificationCenter::defaultCenter().addObserver(
            observer, NotificationName("Changed"), object, [&seen](const Notification& n) {
                // Checked inside the callback, so that the thread is tested at each delivery and
                // not just at the end.
                EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
                seen.push_back(n.object.value_or("-"));
            });
    }
    int first = 0;
    int second = 0;
};

TEST_F(NotificationCenterTest, MainThreadPostsArriveAtOnceAndObjectsNarrowThem)
{
    std::vector<std::string> any;
    std::vector<std::string> onlyA;
    observe(&first, std::nullopt, any);
    observe(&second, "a", onlyA);
    NotificationCenter::defaultCenter().postNotificationName(NotificationName("Changed"), "a");
    NotificationCenter::defaultCenter().postNotificationName(NotificationName("Changed"), std::nullopt);
    NotificationCenter::defaultCenter().postNotificationName(NotificationName("Other"), "a");
    // The observer without an object gets both "Changed" posts, in posting order; "Other" reaches
    // neither observer.
    EXPECT_EQ(any, (std::vector<std::string> { "a", "-" }));
    EXPECT_EQ(onlyA, (std::vector<std::string> { "a" }));

    NotificationCenter::defaultCenter().removeObserver(&first);
    NotificationCenter::defaultCenter().postNotificationName(NotificationName("Changed"), "a");
    EXPECT_EQ(any.size(), 2u);
    // The second "a" is the post made after the first observer left: removing one observer leaves
    // the other registered.
    EXPECT_EQ(onlyA.size(), 2u);
}

TEST_F(NotificationCenterTest, WorkerThreadPostsArriveOnTheMainThread)
{
    std::vector<std::string> seen;
    observe(&first, std::nullopt, seen);
    std::thread worker(
        [] { NotificationCenter::defaultCenter().postNotificationName(NotificationName("Changed"), "worker"); });
    // Joining first makes sure the post has been made, so that the empty list below means "not yet
    // delivered" and not "not yet posted".
    worker.join();
    EXPECT_TRUE(seen.empty()) << "delivered on the main thread's event loop, not on the worker";
    ASSERT_TRUE(testing_support::waitUntil([&] { return !seen.empty(); }));
    EXPECT_EQ(seen, (std::vector<std::string> { "worker" }));
}

} // namespace

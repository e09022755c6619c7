// Distributed notifications between the processes of a user, on a private session bus: another
// connection stands for another process (the helper, a second instance).
#include <support/BusClient.h>
#include <support/Wait.h>

#include <platform/core/DistributedNotificationCenter.h>
#include <platform/core/Locale.h>

#include <QDBusMessage>
#include <QTest>

#include <gtest/gtest.h>

using namespace platform;
using testing_support::BusClient;

namespace {

const QString path = QStringLiteral("/org/velmora/DistributedNotifications");
const QString interface = QStringLiteral("org.velmora.DistributedNotifications");

// Keeps what it is called with. Tests hand it over through std::ref, since a copy stored by the
// center would collect the notifications out of their sight. Its address also serves as the
// observer's key.
struct Received {
    std::vector<Notification> notifications;
    void operator()(const Notification& notification) { notifications.push_back(notification); }
};

class DistributedNotificationCenterTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The center outlives each test, so observers that refer to members of the fixture must be
        // gone before it is destroyed. Not every test has registered both.
        for (const void* observer : { static_cast<const void*>(&any), static_cast<const void*>(&helperKill) })
            center.removeObserver(observer);
    }

    // The signal carries a name, an object and a flag that tells whether there is an object. D-Bus
    // has no null, so a post without one is sent as an empty string and false, and observers get
    // nullopt.
    void sendFromOtherProcess(const QVariantList& arguments)
    {
        QDBusMessage signal = QDBusMessage::createSignal(path, interface, "Posted");
        signal.setArguments(arguments);
        other.connection().send(signal);
    }

    // Another process posts; then it posts a marker. The signals of one sender arrive in order, so once
    // the marker is here, so is what came before it.
    void postFromOtherProcess(const QVariantList& arguments)
    {
        sendFromOtherProcess(arguments);
        Received marker;
        center.addObserver(&marker, NotificationName("marker"), std::nullopt, std::ref(marker));
        sendFromOtherProcess({ "marker", "", false });
        EXPECT_TRUE(testing_support::waitUntil([&] { return !marker.notifications.empty(); }));
        // The marker lives on the stack, so it must be removed before the function returns.
        center.removeObserver(&marker);
    }

    // The same for this process's own posts.
    void settleOwnPosts()
    {
        Received marker;
        center.addObserver(&marker, NotificationName("marker"), std::nullopt, std::ref(marker));
        center.postNotificationName(NotificationName("marker"), std::nullopt);
        EXPECT_TRUE(testing_support::waitUntil([&] { return !marker.notifications.empty(); }));
        center.removeObserver(&marker);
    }

    DistributedNotificationCenter& center = DistributedNotificationCenter::defaultCenter();
    // Has a bus connection of its own, which makes it a different sender from the center.
    BusClient other { QStringLiteral("other-process") };
    Received any;
    Received helperKill;
};

TEST_F(DistributedNotificationCenterTest, ObserversGetWhatOtherProcessesPostByNameAndObject)
{
    // The first observer gives no object and hears of every post with the name; the second hears
    // only of those with its object.
    center.addObserver(&any, NotificationName("VelmoraHelperKillNotification"), std::nullopt, std::ref(any));
    center.addObserver(
        &helperKill, NotificationName("VelmoraHelperKillNotification"), "org.velmora.Velmora", std::ref(helperKill));

    postFromOtherProcess({ "VelmoraHelperKillNotification", "org.velmora.Velmora", true });
    postFromOtherProcess({ "VelmoraHelperKillNotification", "org.example.Other", true });
    postFromOtherProcess({ "VelmoraHelperKillNotification", "", false });
    postFromOtherProcess({ "SomethingElse", "org.velmora.Velmora", true });
    // Malformed posts reach nobody and harm nothing.
    postFromOtherProcess({ 42 });
    // The name is right, but the object is a number and the flag a string. Were it accepted, the
    // first observer would count 4 instead of 3.
    postFromOtherProcess({ "VelmoraHelperKillNotification", 7, "yes" });

    ASSERT_EQ(helperKill.notifications.size(), 1u);
    EXPECT_EQ(helperKill.notifications[0].object, "org.velmora.Velmora");
    // The three are the posts with the matching object, with another object and with none;
    // "SomethingElse" has the wrong name.
    ASSERT_EQ(any.notifications.size(), 3u);
    EXPECT_EQ(any.notifications[1].object, "org.example.Other");
    EXPECT_EQ(any.notifications[2].object, std::nullopt);
}

TEST_F(DistributedNotificationCenterTest, APostReachesOtherProcessesAndThisOneOnce)
{
    // An empty sender name matches signals from any connection.
    other.watchSignal(QString(), path, interface, "Posted");
    center.addObserver(&any, NotificationName("VelmoraHelperKillNotification"), std::nullopt, std::ref(any));

    center.postNotificationName(NotificationName("VelmoraHelperKillNotification"), "org.velmora.Velmora");
    center.postNotificationName(NotificationName("VelmoraHelperKillNotification"), std::nullopt);
    settleOwnPosts();

    // Two posts and the marker of settleOwnPosts make three signals. The exact count is checked
    // after the wait, so a post sent twice shows up.
    EXPECT_TRUE(testing_support::waitUntil([&] { return other.signalCount("Posted") >= 3; }));
    EXPECT_EQ(other.signalCount("Posted"), 3);
    // One delivery for each post: the poster must not hear it both directly and again from the
    // bus. The marker has another name and is not counted here.
    ASSERT_EQ(any.notifications.size(), 2u);
    EXPECT_EQ(any.notifications[0].object, "org.velmora.Velmora");
    EXPECT_EQ(any.notifications[1].object, std::nullopt);
}

TEST_F(DistributedNotificationCenterTest, ARemovedObserverIsNotCalledAgainEvenDuringADelivery)
{
    Received second;
    // The first observer removes the second in the middle of the delivery that would reach it
    // next. This relies on observers being called in the order in which they were added.
    center.addObserver(&any, NotificationName("tick"), std::nullopt, [&](const Notification& notification) {
        any(notification);
        center.removeObserver(&second);
    });
    center.addObserver(&second, NotificationName("tick"), std::nullopt, std::ref(second));
    // Delivers without the bus and before it returns, so the results are checked without waiting.
    center.deliverLocally({ "tick", std::nullopt });
    EXPECT_EQ(any.notifications.size(), 1u);
    EXPECT_TRUE(second.notifications.empty());

    center.removeObserver(&any);
    center.deliverLocally({ "tick", std::nullopt });
    EXPECT_EQ(any.notifications.size(), 1u);
}

TEST_F(DistributedNotificationCenterTest, ALocaleChangeIsNotedBeforeObserversHearOfIt)
{
    unsigned long before = Locale::settingsGeneration();
    unsigned long seenByObserver = 0;
    // Reads the generation inside the callback, since only there does it show whether the change
    // was counted before observers were told. Both values must be exactly one above the start:
    // counted once, and in time.
    center.addObserver(&any, NotificationName("NSCurrentLocaleDidChangeNotification"), std::nullopt,
        [&](const Notification&) { seenByObserver = Locale::settingsGeneration(); });
    postFromOtherProcess({ "NSCurrentLocaleDidChangeNotification", "", false });
    EXPECT_EQ(Locale::settingsGeneration(), before + 1);
    EXPECT_EQ(seenByObserver, before + 1);
}

} // namespace

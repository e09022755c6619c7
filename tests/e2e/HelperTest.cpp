// The login helper on a private session bus, with a stand-in velmora that only notes that it ran.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include <support/DetachedRun.h>
#include <support/TestEnvironment.h>
#include <support/Wait.h>

namespace {

// Both ids come from macros that must expand to string literals, since QStringLiteral takes
// nothing else.
const QString helperId = QStringLiteral(VELMORA_HELPER_ID);
const QString velmoraId = QStringLiteral(VELMORA_APP_ID);
const QString killRequest = QStringLiteral("VelmoraHelperKillNotification");

// Asks the bus anew on each call, so it can be polled; an error reply reads as false.
bool owned(const QString& name) { return QDBusConnection::sessionBus().interface()->isServiceRegistered(name); }

// The signal is a broadcast with no answer, so tests learn its effect only from the helper's
// process. D-Bus has no null string, hence the separate flag: an empty object with true differs
// from no object at all. A failed assertion here returns from this function only, and the calling
// test goes on.
void post(const QString& name, const QString& object, bool hasObject)
{
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/velmora/DistributedNotifications"),
        QStringLiteral("org.velmora.DistributedNotifications"), QStringLiteral("Posted"));
    signal << name << object << hasObject;
    ASSERT_TRUE(QDBusConnection::sessionBus().send(signal));
}

struct HelperTest : testing::Test {
    QString marker;
    QString fakeVelmora;
    // Held by pointer so that the references startHelper hands out stay valid when a second helper
    // makes the vector grow.
    std::vector<std::unique_ptr<QProcess>> helpers;

    void SetUp() override
    {
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
        ASSERT_FALSE(qEnvironmentVariable("VELMORA_HELPER_BIN").isEmpty());
        const QString folder = QString::fromStdString(testing_support::makeTemporaryFolder("velmora"));
        marker = folder + "/started";
        fakeVelmora = folder + "/velmora";
        // Each run appends one line, so two starts leave two newlines for velmoraStarts to count.
        testing_support::writeFile(
            fakeVelmora.toStdString(), "#!/bin/sh\necho started >> '" + marker.toStdString() + "'\n");
        QFile::setPermissions(fakeVelmora, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void TearDown() override
    {
        // Also ends helpers left running by a test that returned early at a failed assertion.
        for (auto& helper : helpers) {
            if (helper->state() != QProcess::NotRunning) {
                helper->kill();
                helper->waitForFinished();
            }
        }
        // The next test starts with the name free.
        EXPECT_TRUE(testing_support::waitUntil([] { return !owned(helperId); }));
    }

    // Runs the helper with the stand-in velmora and waits until it owns its name.
    QProcess& startHelper(const QStringList& arguments = { "--timeout", "60" })
    {
        auto helper = std::make_unique<QProcess>();
        // Starting from the test's own environment lets the helper find the same session bus.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("VELMORA_BIN", fakeVelmora);
        helper->setProcessEnvironment(environment);
        helper->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        helper->start(qEnvironmentVariable("VELMORA_HELPER_BIN"), arguments);
        // Covers only the start of the process; the bus name comes later, which is why tests call
        // waitUntilOwned next.
        helper->waitForStarted();
        helpers.push_back(std::move(helper));
        return *helpers.back();
    }

    bool waitUntilOwned()
    {
        return testing_support::waitUntil([] { return owned(helperId); });
    }

    // Whether the stand-in was started by a helper that has exited since.
    bool startedVelmora() const
    {
        return testing_support::hasRun(fakeVelmora.toStdString(), [this] { return velmoraStarts() > 0; });
    }

    int velmoraStarts() const
    {
        QFile file(marker);
        // The first run creates the marker, so a file that can't be opened counts as no starts.
        return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
    }
};

bool finishedCleanly(QProcess& process, int timeout = 10000)
{
    // A timeout in milliseconds, a crash and a nonzero exit code all give false.
    return process.waitForFinished(timeout) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

TEST_F(HelperTest, QuitsOnlyWhenVelmoraAsksIt)
{
    QProcess& helper = startHelper();
    ASSERT_TRUE(waitUntilOwned());

    // Each of these four misses the accepted request in one respect: another object, the flag
    // unset, an empty object, another name.
    post(killRequest, QStringLiteral("org.example.Other"), true);
    post(killRequest, velmoraId, false);
    post(killRequest, QString(), true);
    post(QStringLiteral("SomethingElse"), velmoraId, true);
    // Runs the event loop meanwhile, without which QProcess would not notice an exit and the state
    // below would be stale.
    QTest::qWait(500);
    EXPECT_EQ(helper.state(), QProcess::Running);

    post(killRequest, velmoraId, true);
    EXPECT_TRUE(finishedCleanly(helper));
}

TEST_F(HelperTest, QuitsByItselfAfterItsTime)
{
    QProcess& helper = startHelper({ "--timeout", "1" });
    ASSERT_TRUE(waitUntilOwned());
    EXPECT_TRUE(finishedCleanly(helper, 15000));
    EXPECT_FALSE(owned(helperId));
}

TEST_F(HelperTest, StartsVelmoraWhenItIsNotRunning)
{
    QProcess& helper = startHelper();
    ASSERT_TRUE(waitUntilOwned());
    EXPECT_TRUE(testing_support::waitUntil([this] { return velmoraStarts() == 1; }));
    post(killRequest, velmoraId, true);
    EXPECT_TRUE(finishedCleanly(helper));
}

TEST_F(HelperTest, LeavesARunningVelmoraAlone)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The test itself plays the running velmora by owning its name, which must happen before the
    // helper starts and looks.
    ASSERT_TRUE(bus.registerService(velmoraId));
    QProcess& helper = startHelper();
    ASSERT_TRUE(waitUntilOwned());
    post(killRequest, velmoraId, true);
    EXPECT_TRUE(finishedCleanly(helper));
    // A start would have been made before the helper listened for the request.
    EXPECT_FALSE(startedVelmora());
    // The connection is shared by the whole test process, so a name kept here would still be owned
    // in later tests.
    bus.unregisterService(velmoraId);
}

TEST_F(HelperTest, ASecondHelperLeavesTheFirstInCharge)
{
    QProcess& first = startHelper();
    // The first must own the name before the second starts, or either could win it.
    ASSERT_TRUE(waitUntilOwned());
    QProcess& second = startHelper();
    EXPECT_TRUE(finishedCleanly(second));
    EXPECT_EQ(first.state(), QProcess::Running);
    // Every stand-in started, by the first or by the second (gone now), has marked its start once none runs.
    EXPECT_TRUE(testing_support::waitUntil([this] { return velmoraStarts() > 0; }));
    // Only meaningful after the wait above: before any start, nothing runs either, and the count
    // would be read too early.
    EXPECT_TRUE(testing_support::waitUntil([this] { return !testing_support::isRunning(fakeVelmora.toStdString()); }));
    EXPECT_EQ(velmoraStarts(), 1);
    post(killRequest, velmoraId, true);
    EXPECT_TRUE(finishedCleanly(first));
}

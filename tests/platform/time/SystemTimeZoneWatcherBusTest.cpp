// The time-date service's signal on the system bus, played by a private bus and a name of the test's own.
#include <platform/core/Locale.h>
#include <platform/time/DateFormatter.h>
#include <platform/time/SystemTimeZoneWatcher.h>
#include <platform/time/TimeZone.h>

#include <support/FakeSystemZone.h>
#include <support/FolderChanges.h>
#include <support/TestEnvironment.h>
#include <support/Wait.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using platform::Date;
using platform::DateFormatter;
using platform::Locale;
using platform::SystemTimeZoneWatcher;
using testing_support::FakeSystemZone;

class SystemTimeZoneWatcherBusTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable("dbus-daemon").isEmpty())
            GTEST_SKIP() << "no dbus-daemon";
        bus.start("dbus-daemon", { "--session", "--nofork", "--print-address=1" });
        ASSERT_TRUE(bus.waitForReadyRead(5000));
        address = QString::fromUtf8(bus.readLine()).trimmed();
        // Read by the watcher's first use of the system bus.
        setenv("DBUS_SYSTEM_BUS_ADDRESS", address.toUtf8().constData(), 1);
        Locale::overrideCurrentLocale("en_US");
    }
    void TearDown() override
    {
        Locale::overrideCurrentLocale(std::nullopt);
        QDBusConnection::disconnectFromBus("timedated");
        bus.kill();
        bus.waitForFinished();
    }
    QProcess bus;
    QString address;
};

TEST_F(SystemTimeZoneWatcherBusTest, TheTimeDateServicesSignalMakesItLookAgain)
{
    // A folder that does not exist yet cannot be watched: only the signal can tell of the zone made in it.
    FakeSystemZone zone(testing_support::makeTemporaryFolder("etc") + "/not-yet");
    auto service = QDBusConnection::connectToBus(address, "timedated");
    ASSERT_TRUE(service.registerService("org.freedesktop.timedate1"));
    int changes = 0;
    SystemTimeZoneWatcher watcher([&] { ++changes; });
    DateFormatter formatter;
    formatter.setDateFormat("H:mm");
    const Date instant = Date::dateWithTimeIntervalSince1970(1467405000);

    zone.linkTo("Europe/Berlin");
    // Whatever the watcher could have been told of the new folder's making, it has looked at by now.
    const std::string made = zone.linkPath().substr(0, zone.linkPath().rfind('/'));
    ASSERT_TRUE(testing_support::folderChangesTold(made.substr(0, made.rfind('/'))));
    QCoreApplication::processEvents();
    ASSERT_TRUE(testing_support::runTimersDueWithin(200));
    EXPECT_EQ(changes, 0);
    auto signal = QDBusMessage::createSignal(
        "/org/freedesktop/timedate1", "org.freedesktop.DBus.Properties", "PropertiesChanged");
    signal << QString("org.freedesktop.timedate1") << QVariantMap { { "Timezone", QString("Europe/Berlin") } }
           << QStringList {};
    ASSERT_TRUE(service.send(signal));
    ASSERT_TRUE(testing_support::waitUntil([&] { return changes == 1; }));
    EXPECT_EQ(formatter.stringFromDate(instant), "22:30");

    // Having looked, it watches the folder that now exists.
    zone.renameLinkTo("Asia/Tokyo");
    ASSERT_TRUE(testing_support::waitUntil([&] { return changes == 2; }));
    EXPECT_EQ(formatter.stringFromDate(instant), "5:30");
}

} // namespace

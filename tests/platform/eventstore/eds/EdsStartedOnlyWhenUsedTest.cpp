// A session that does not use Evolution Data Server (MATE, Xfce) never has its services started for Velmora;
// once the desktop starts them, Velmora follows. The test's private bus would start them on demand.
#include <support/EdsTestServer.h>
#include <support/Wait.h>

#include <platform/eventstore/eds/EdsCalendarSource.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>

#include <gtest/gtest.h>

namespace {

bool registered(const char* name) { return QDBusConnection::sessionBus().interface()->isServiceRegistered(name); }

bool hasCalendar(const platform::EdsCalendarSource& source, const std::string& uid)
{
    if (!source.snapshot())
        return false;
    for (const auto& calendar : source.snapshot()->calendars())
        if (calendar->calendarIdentifier() == uid)
            return true;
    return false;
}

} // namespace

TEST(EdsStartedOnlyWhenUsedTest, NothingIsStartedWithoutItAndItsCalendarsComeOnceItRuns)
{
    if (!testing_support::EdsTestServer::installed())
        GTEST_SKIP() << "Evolution Data Server is not installed (scripts/install-deps installs it)";
    // No sources of the user's own: EDS has never run for this home.
    QDir(qEnvironmentVariable("XDG_CONFIG_HOME") + "/evolution").removeRecursively();
    ASSERT_FALSE(registered("org.gnome.evolution.dataserver.Sources5"));

    platform::EdsCalendarSource source;
    source.prepareFetch();
    ASSERT_TRUE(testing_support::waitUntil([&] { return source.isSettled() && source.snapshot(); }));
    EXPECT_TRUE(source.snapshot()->calendars().empty());
    for (const char* name : { "org.gnome.evolution.dataserver.Sources5", "org.gnome.evolution.dataserver.Calendar8",
             "org.gnome.evolution.dataserver.AddressBook10" })
        EXPECT_FALSE(registered(name)) << name << " was started";

    // Started later by the desktop (GNOME Calendar, Evolution), with a calendar.
    testing_support::EdsTestServer server;
    ASSERT_TRUE(server.ready());
    const std::string uid = server.addCalendar("Later", "#336699");
    EXPECT_TRUE(testing_support::waitUntil([&] { return hasCalendar(source, uid); }));
}

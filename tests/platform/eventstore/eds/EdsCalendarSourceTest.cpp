// Evolution Data Server's calendars, read from the real registry and calendar factory on the test's
// private session bus, with the test's own temporary home.
// GLib's headers before Qt's, whose "signals" keyword they use as a name.
#include <libecal/libecal.h>

#include "../EventStoreTestSupport.h"
#include <support/TestEnvironment.h>
#include <support/Wait.h>

#include <platform/defaults/UserDefaults.h>
#include <platform/eventstore/EventStore.h>
#include <platform/eventstore/eds/EdsCalendarSource.h>
#include <platform/eventstore/qt/CalendarAccessRecord.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>

using namespace event_store_test;
using platform::EdsCalendarSource;

namespace {

constexpr guint32 noWait = static_cast<guint32>(-1);

// The test's side of the server: it makes calendars and events as GNOME Calendar or Evolution would.
class EdsServer {
public:
    static bool installed() { return QFileInfo::exists("/usr/libexec/evolution-source-registry"); }

    EdsServer()
    {
        // The services are started by the bus: they must see the temporary home, not the user's.
        qDBusRegisterMetaType<QMap<QString, QString>>();
        QMap<QString, QString> environment;
        for (const char* name : { "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME" })
            environment[name] = QString::fromLocal8Bit(qgetenv(name));
        environment["GSETTINGS_BACKEND"] = "memory";
        QDBusMessage update = QDBusMessage::createMethodCall(
            "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "UpdateActivationEnvironment");
        update << QVariant::fromValue(environment);
        // Never a registry that could see the user's own calendars.
        if (QDBusConnection::sessionBus().call(update).type() == QDBusMessage::ReplyMessage)
            registry_ = e_source_registry_new_sync(nullptr, nullptr);
    }
    ~EdsServer()
    {
        for (auto& [uid, client] : clients_)
            g_object_unref(client);
        if (registry_)
            g_object_unref(registry_);
    }
    bool ready() const { return registry_; }

    std::string addCalendar(const char* name, const char* color)
    {
        ESource* scratch = e_source_new(nullptr, nullptr, nullptr);
        e_source_set_display_name(scratch, name);
        e_source_set_parent(scratch, "local-stub");
        auto* extension = E_SOURCE_CALENDAR(e_source_get_extension(scratch, E_SOURCE_EXTENSION_CALENDAR));
        e_source_backend_set_backend_name(E_SOURCE_BACKEND(extension), "local");
        e_source_selectable_set_color(E_SOURCE_SELECTABLE(extension), color);
        std::string uid = e_source_get_uid(scratch);
        e_source_registry_commit_source_sync(registry_, scratch, nullptr, nullptr);
        g_object_unref(scratch);
        ESource* source = nullptr;
        testing_support::waitUntil(
            [&] { return (source = e_source_registry_ref_source(registry_, uid.c_str())) != nullptr; });
        if (source) {
            clients_[uid] = E_CAL_CLIENT(
                e_cal_client_connect_sync(source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, noWait, nullptr, nullptr));
            g_object_unref(source);
        }
        return uid;
    }

    void addEvent(const std::string& calendar, const std::string& lines)
    {
        ICalComponent* component
            = i_cal_component_new_from_string(("BEGIN:VEVENT\r\n" + lines + "END:VEVENT\r\n").c_str());
        e_cal_client_create_object_sync(
            clients_.at(calendar), component, E_CAL_OPERATION_FLAG_NONE, nullptr, nullptr, nullptr);
        g_object_unref(component);
    }

    void select(const std::string& calendar, bool selected)
    {
        ESource* source = e_source_registry_ref_source(registry_, calendar.c_str());
        e_source_selectable_set_selected(
            E_SOURCE_SELECTABLE(e_source_get_extension(source, E_SOURCE_EXTENSION_CALENDAR)), selected);
        e_source_write_sync(source, nullptr, nullptr);
        g_object_unref(source);
    }

    // Ends the calendar factory and the backends it started, as a crash would.
    void stopCalendarFactory()
    {
        QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
        for (const QString& name : bus->registeredServiceNames().value()) {
            if (name.startsWith("org.gnome.evolution.dataserver.Calendar")
                || name.startsWith("org.gnome.evolution.dataserver.Subprocess.Backend.Calendar"))
                ::kill(static_cast<pid_t>(bus->servicePid(name).value()), SIGKILL);
        }
    }

private:
    ESourceRegistry* registry_ = nullptr;
    std::map<std::string, ECalClient*> clients_;
};

class EdsCalendarSourceTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (EdsServer::installed())
            server_ = new EdsServer;
    }
    static void TearDownTestSuite()
    {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override
    {
        if (!server_)
            GTEST_SKIP() << "Evolution Data Server is not installed (scripts/install-deps installs it)";
        ASSERT_TRUE(server_->ready()) << "the registry did not start on a private bus with the temporary home";
        ASSERT_FALSE(platform::CalendarAccessRecord::record(true));
        platform::EventStore::overrideCalendarPaths(std::vector<std::string> {});
        platform::EventStore::addCalendarSource(source_);
    }
    void TearDown() override
    {
        platform::EventStore::removeCalendarSource(source_);
        platform::EventStore::overrideCalendarPaths(std::nullopt);
    }

    // The titles of a calendar's events in the week of 2017-03-06, as the events list would fetch them.
    std::vector<std::string> titles(const std::string& uid) const
    {
        platform::EventStore store;
        std::vector<std::string> found;
        for (const auto& event : store.eventsMatchingPredicate(
                 store.predicateForEventsWithStartDate(at(2017, 3, 6), at(2017, 3, 13), std::vector { uid })))
            found.push_back(event->title());
        return found;
    }
    std::shared_ptr<const platform::EventCalendar> find(const std::string& uid) const
    {
        for (const auto& calendar : platform::EventStore().calendarsForEntityType(platform::EntityType::Event)) {
            if (calendar->calendarIdentifier() == uid)
                return calendar;
        }
        return nullptr;
    }

    static EdsServer* server_;
    std::shared_ptr<EdsCalendarSource> source_ = std::make_shared<EdsCalendarSource>();
};

EdsServer* EdsCalendarSourceTest::server_ = nullptr;

TEST_F(EdsCalendarSourceTest, ASelectedCalendarShowsWithItsColourAndFollowsChangesLive)
{
    const std::string uid = server_->addCalendar("Team", "#3366cc");
    server_->addEvent(uid,
        "UID:standup\r\nDTSTART;TZID=America/New_York:20170206T100000\r\nDURATION:PT15M\r\n"
        "RRULE:FREQ=WEEKLY;BYDAY=MO,TH\r\nSUMMARY:Standup\r\n");
    ASSERT_TRUE(testing_support::waitUntil([&] { return find(uid) && !titles(uid).empty(); }));
    const auto calendar = find(uid);
    EXPECT_EQ(calendar->title(), "Team");
    EXPECT_EQ(calendar->color().hexString(), "#3366CCFF");
    EXPECT_EQ(calendar->sourceKind(), platform::CalendarSourceKind::Eds);
    EXPECT_EQ(titles(uid), (std::vector<std::string> { "Standup", "Standup" }));
    EXPECT_TRUE(source_->isReachable(uid));

    // Added elsewhere while Velmora runs: it arrives without anyone asking.
    server_->addEvent(uid, "UID:review\r\nDTSTART:20170308T150000Z\r\nDURATION:PT1H\r\nSUMMARY:Review\r\n");
    ASSERT_TRUE(testing_support::waitUntil([&] { return titles(uid).size() == 3; }));

    // Switched off in Velmora: kept by its UID, it stays listed and its events go.
    platform::UserDefaults::standardUserDefaults()->setObject(std::vector { uid }, "hiddenCalendars");
    EXPECT_TRUE(find(uid));
    EXPECT_TRUE(
        platform::EventStore().eventsMatchingPredicate({ at(2017, 3, 6), at(2017, 3, 13), std::nullopt }).empty());
    platform::UserDefaults::standardUserDefaults()->removeObjectForKey("hiddenCalendars");

    server_->select(uid, false);
    ASSERT_TRUE(testing_support::waitUntil([&] { return !find(uid); })) << "a deselected calendar goes";
    server_->select(uid, true);
    ASSERT_TRUE(testing_support::waitUntil([&] { return find(uid) && titles(uid).size() == 3; }));
}

TEST_F(EdsCalendarSourceTest, ACalendarWhoseServerStopsKeepsItsLastEventsAndSaysSoOnce)
{
    const std::string uid = server_->addCalendar("Home", "#cc3366");
    server_->addEvent(uid, "UID:dentist\r\nDTSTART:20170307T140000Z\r\nDURATION:PT1H\r\nSUMMARY:Dentist\r\n");
    ASSERT_TRUE(testing_support::waitUntil([&] { return find(uid) && !titles(uid).empty(); }));

    testing::internal::CaptureStderr();
    server_->stopCalendarFactory();
    const bool noticed = testing_support::waitUntil([&] { return !source_->isReachable(uid); });
    const std::string lines = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(noticed);
    EXPECT_EQ(titles(uid), std::vector<std::string> { "Dentist" });
    // One line for each calendar that went: this one's says what happened to it.
    const std::string line = "velmora: Evolution Data Server calendar \"Home\" cannot be read (its server stopped); "
                             "its last events are kept\n";
    EXPECT_NE(lines.find(line), std::string::npos) << lines;
    EXPECT_EQ(lines.find(line), lines.rfind(line)) << lines;
}

} // namespace

// GLib's headers before Qt's, whose "signals" keyword they use as a name.
#include <libecal/libecal.h>

#include "EdsTestServer.h"
#include "Wait.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QFileInfo>

#include <csignal>

namespace testing_support {

namespace {

    // (guint32)-1: no wait for a calendar to go online; 0 would wait for ever.
    constexpr guint32 noWait = static_cast<guint32>(-1);

} // namespace

// The registry stays null unless the constructor reached it. The clients are keyed by calendar
// uid, and each entry owns one reference, which the destructor gives up.
struct EdsTestServer::Connection {
    ESourceRegistry* registry = nullptr;
    std::map<std::string, ECalClient*> clients;
};

bool EdsTestServer::installed() { return QFileInfo::exists("/usr/libexec/evolution-source-registry"); }

EdsTestServer::EdsTestServer()
    : connection_(std::make_unique<Connection>())
{
    // Qt can only send a map of strings as a D-Bus argument once its type is registered, so this
    // comes before the call below.
    qDBusRegisterMetaType<QMap<QString, QString>>();
    QMap<QString, QString> environment;
    // Services that the bus starts inherit the bus's environment, not this process's. The test's
    // folders must therefore be handed over before anything starts the registry service.
    for (const char* name : { "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME" })
        environment[name] = QString::fromLocal8Bit(qgetenv(name));
    environment["GSETTINGS_BACKEND"] = "memory";
    QDBusMessage update = QDBusMessage::createMethodCall(
        "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "UpdateActivationEnvironment");
    update << QVariant::fromValue(environment);
    // Never a registry that could see the user's own calendars: none may run yet on this bus.
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The order of the conditions matters: the environment is updated only when no registry runs,
    // and the registry, which the last step starts on demand, is reached only after the bus has
    // confirmed the update.
    if (bus.interface() && !bus.interface()->isServiceRegistered("org.gnome.evolution.dataserver.Sources5").value()
        && bus.call(update).type() == QDBusMessage::ReplyMessage)
        connection_->registry = e_source_registry_new_sync(nullptr, nullptr);
}

EdsTestServer::~EdsTestServer()
{
    for (auto& [uid, client] : connection_->clients)
        g_object_unref(client);
    if (connection_->registry)
        g_object_unref(connection_->registry);
}

// To be checked before the other calls, which use the registry or its clients without testing for
// null.
bool EdsTestServer::ready() const { return connection_->registry; }

std::string EdsTestServer::addCalendar(const std::string& name, const std::string& color)
{
    ESource* scratch = e_source_new(nullptr, nullptr, nullptr);
    e_source_set_display_name(scratch, name.c_str());
    e_source_set_parent(scratch, "local-stub");
    auto* extension = E_SOURCE_CALENDAR(e_source_get_extension(scratch, E_SOURCE_EXTENSION_CALENDAR));
    e_source_backend_set_backend_name(E_SOURCE_BACKEND(extension), "local");
    e_source_selectable_set_color(E_SOURCE_SELECTABLE(extension), color.c_str());
    // Copied into a string because the uid belongs to scratch, which is released before the uid is
    // used again.
    std::string uid = e_source_get_uid(scratch);
    e_source_registry_commit_source_sync(connection_->registry, scratch, nullptr, nullptr);
    g_object_unref(scratch);
    ESource* source = nullptr;
    // The committed source shows up in this process's registry object only once the service has
    // announced it, hence the wait. The lookup returns a reference of its own, released at the end
    // of the block.
    waitUntil([&] { return (source = e_source_registry_ref_source(connection_->registry, uid.c_str())) != nullptr; });
    if (source) {
        // A factory that was just stopped may still hold its name on the bus: connect once one answers.
        EClient* client = nullptr;
        waitUntil([&] {
            return (client
                       = e_cal_client_connect_sync(source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, noWait, nullptr, nullptr))
                != nullptr;
        });
        // Without a client the uid is still returned but has no entry in the map, and addEvents or
        // addTimeZone for it then throws from at().
        if (client)
            connection_->clients[uid] = E_CAL_CLIENT(client);
        g_object_unref(source);
    }
    return uid;
}

void EdsTestServer::addEvents(const std::string& calendar, const std::vector<std::string>& events)
{
    GSList* components = nullptr;
    // Each string holds only the inner lines of an event and must end its last one itself, as in
    // "SUMMARY:Lunch\r\n", because END:VEVENT is appended directly.
    for (const std::string& lines : events)
        components = g_slist_prepend(
            components, i_cal_component_new_from_string(("BEGIN:VEVENT\r\n" + lines + "END:VEVENT\r\n").c_str()));
    // Prepending built the list back to front; reversing it restores the caller's order.
    components = g_slist_reverse(components);
    e_cal_client_create_objects_sync(
        connection_->clients.at(calendar), components, E_CAL_OPERATION_FLAG_NONE, nullptr, nullptr, nullptr);
    g_slist_free_full(components, g_object_unref);
}

void EdsTestServer::addTimeZone(const std::string& calendar, const std::string& vtimezone)
{
    // Unlike the strings for addEvents, this text is parsed as it stands, so it must include its
    // own BEGIN and END lines.
    ICalComponent* component = i_cal_component_new_from_string(vtimezone.c_str());
    ICalTimezone* zone = i_cal_timezone_new();
    i_cal_timezone_set_component(zone, component);
    e_cal_client_add_timezone_sync(connection_->clients.at(calendar), zone, nullptr, nullptr);
    g_object_unref(zone);
    g_object_unref(component);
}

void EdsTestServer::select(const std::string& calendar, bool selected)
{
    ESource* source = e_source_registry_ref_source(connection_->registry, calendar.c_str());
    e_source_selectable_set_selected(
        E_SOURCE_SELECTABLE(e_source_get_extension(source, E_SOURCE_EXTENSION_CALENDAR)), selected);
    // Setting the flag changes only this process's copy of the source; the write sends it to the
    // registry service.
    e_source_write_sync(source, nullptr, nullptr);
    g_object_unref(source);
}

void EdsTestServer::stopCalendarFactory()
{
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    // Asks the bus afresh on each call, so the same lambda first finds the processes to kill and
    // then tells when their names are gone.
    auto factoryNames = [bus] {
        QStringList names;
        for (const QString& name : bus->registeredServiceNames().value()) {
            if (name.startsWith("org.gnome.evolution.dataserver.Calendar")
                || name.startsWith("org.gnome.evolution.dataserver.Subprocess.Backend.Calendar"))
                names << name;
        }
        return names;
    };
    for (const QString& name : factoryNames())
        ::kill(static_cast<pid_t>(bus->servicePid(name).value()), SIGKILL);
    // Gone once the bus has let go of their names.
    waitUntil([&] { return factoryNames().isEmpty(); });
}

} // namespace testing_support

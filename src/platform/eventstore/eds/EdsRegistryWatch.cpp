#include "EdsRegistryWatch.h"

#include "EdsCalendarConnection.h"
#include "EdsMainLoop.h"

#include <algorithm>
#include <memory>

namespace platform {

namespace {

    // The registry's name on the bus for libedataserver-1.2's interface, which its library does not export.
    constexpr const char* registryName = "org.gnome.evolution.dataserver.Sources5";

} // namespace

EdsRegistryWatch::EdsRegistryWatch(EdsMainLoop& loop, std::function<void(State)> publish)
    : loop_(loop)
    , publish_(std::move(publish))
{
}

EdsRegistryWatch::~EdsRegistryWatch()
{
    connections_.clear();
    if (registryWatch_)
        g_bus_unwatch_name(registryWatch_);
    if (bus_)
        g_object_unref(bus_);
    if (registry_) {
        g_signal_handlers_disconnect_by_data(registry_, this);
        g_object_unref(registry_);
    }
}

void EdsRegistryWatch::start()
{
    bus_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus_) {
        publish_(State {});
        return;
    }
    if (userHasSources()) {
        connectRegistry();
        return;
    }
    // Tells at once whether the registry runs, in this thread's context; never starts it.
    registryWatch_ = g_bus_watch_name_on_connection(
        bus_, registryName, G_BUS_NAME_WATCHER_FLAGS_NONE, registryAppeared, registryVanished, this, nullptr);
}

// The files the registry keeps for the user's own sources, written once it has run for them.
bool EdsRegistryWatch::userHasSources()
{
    std::unique_ptr<gchar, decltype(&g_free)> folder(
        g_build_filename(g_get_user_config_dir(), "evolution", "sources", nullptr), g_free);
    GDir* dir = g_dir_open(folder.get(), 0, nullptr);
    if (!dir)
        return false;
    bool found = false;
    while (const gchar* name = g_dir_read_name(dir)) {
        if (g_str_has_suffix(name, ".source")) {
            found = true;
            break;
        }
    }
    g_dir_close(dir);
    return found;
}

void EdsRegistryWatch::registryAppeared(GDBusConnection*, const gchar*, const gchar*, gpointer self)
{
    auto* watch = static_cast<EdsRegistryWatch*>(self);
    if (!watch->registry_)
        watch->connectRegistry();
}

// Not running (yet): no calendars, and nothing to wait for.
void EdsRegistryWatch::registryVanished(GDBusConnection*, const gchar*, gpointer self)
{
    auto* watch = static_cast<EdsRegistryWatch*>(self);
    if (!watch->registry_)
        watch->publish_(State {});
}

void EdsRegistryWatch::connectRegistry()
{
    registry_ = e_source_registry_new_sync(nullptr, nullptr);
    if (!registry_) {
        publish_(State {});
        return;
    }
    for (const char* signal :
        { "source-added", "source-removed", "source-changed", "source-enabled", "source-disabled" })
        g_signal_connect(registry_, signal, G_CALLBACK(sourcesChanged), this);
    reconsider();
}

// The registry's signals may come in another thread's context than the EDS thread's (the main thread's was
// seen, while the EDS thread was reconsidering, and a connection went twice): the connections are only
// ever touched on the EDS thread.
void EdsRegistryWatch::sourcesChanged(ESourceRegistry*, ESource*, gpointer self)
{
    auto* watch = static_cast<EdsRegistryWatch*>(self);
    watch->loop_.invoke([watch, alive = std::weak_ptr<const bool>(watch->alive_)] {
        if (alive.lock())
            watch->reconsider();
    });
}

void EdsRegistryWatch::reconsider()
{
    // The pointers are borrowed from the enabled list, which holds the references; the list must
    // outlive this map's use.
    std::map<std::string, ESource*> wanted;
    GList* enabled = e_source_registry_list_enabled(registry_, E_SOURCE_EXTENSION_CALENDAR);
    for (GList* item = enabled; item; item = item->next) {
        auto* source = E_SOURCE(item->data);
        auto* selectable = E_SOURCE_SELECTABLE(e_source_get_extension(source, E_SOURCE_EXTENSION_CALENDAR));
        if (e_source_selectable_get_selected(selectable))
            wanted[e_source_get_uid(source)] = source;
    }
    std::erase_if(connections_, [&](const auto& entry) { return !wanted.contains(entry.first); });
    for (const auto& [uid, source] : wanted) {
        // A new uid gets an empty pointer here, which is how a source not yet connected is told
        // from a known one.
        auto& connection = connections_[uid];
        if (connection) {
            connection->sourceChanged();
            continue;
        }
        connection = std::make_unique<EdsCalendarConnection>(source, loop_, [this] { schedulePublish(); });
        connection->open();
    }
    g_list_free_full(enabled, g_object_unref);
    schedulePublish();
}

void EdsRegistryWatch::schedulePublish()
{
    // A burst of changes (a calendar's first thousand events) is published once.
    if (publishing_)
        return;
    publishing_ = true;
    loop_.invoke([this] {
        // Cleared before the state is gathered, so that a change signalled from here on queues a
        // publish of its own.
        publishing_ = false;
        State state;
        for (auto& [uid, connection] : connections_) {
            state.calendars.push_back(connection->contents());
            if (connection->isReachable())
                state.reachable.insert(uid);
            state.settled = state.settled && connection->isSettled();
        }
        // The map yields uid order; a stable sort keeps it among equal titles, so such calendars
        // do not swap places between publishes.
        std::stable_sort(state.calendars.begin(), state.calendars.end(),
            [](const auto& a, const auto& b) { return a.calendar->title() < b.calendar->title(); });
        publish_(std::move(state));
    });
}

} // namespace platform

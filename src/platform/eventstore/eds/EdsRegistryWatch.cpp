#include "EdsRegistryWatch.h"

#include "EdsCalendarConnection.h"
#include "EdsMainLoop.h"

#include <algorithm>

namespace platform {

EdsRegistryWatch::EdsRegistryWatch(EdsMainLoop& loop, std::function<void(State)> publish)
    : loop_(loop)
    , publish_(std::move(publish))
{
}

EdsRegistryWatch::~EdsRegistryWatch()
{
    connections_.clear();
    if (registry_) {
        g_signal_handlers_disconnect_by_data(registry_, this);
        g_object_unref(registry_);
    }
}

void EdsRegistryWatch::start()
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
        publishing_ = false;
        State state;
        for (auto& [uid, connection] : connections_) {
            state.calendars.push_back(connection->contents());
            if (connection->isReachable())
                state.reachable.insert(uid);
            state.settled = state.settled && connection->isSettled();
        }
        std::stable_sort(state.calendars.begin(), state.calendars.end(),
            [](const auto& a, const auto& b) { return a.calendar->title() < b.calendar->title(); });
        publish_(std::move(state));
    });
}

} // namespace platform

#pragma once

#include <platform/eventstore/ics/IcsCalendarContents.h>

#include <libedataserver/libedataserver.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform {

class EdsCalendarConnection;
class EdsMainLoop;

// The registry of Evolution Data Server's sources, on the EDS thread: one connection for each calendar
// source that is enabled and selected, opened and dropped as the user switches sources on and off.
class EdsRegistryWatch {
public:
    struct State {
        std::vector<IcsCalendarContents> calendars;
        // The identifiers of the calendars that are read now (not failing).
        std::set<std::string> reachable;
        // Every calendar has been read whole once, or has failed; also true without a registry.
        bool settled = true;
    };
    // publish runs on the EDS thread after every change, with the whole state.
    EdsRegistryWatch(EdsMainLoop& loop, std::function<void(State)> publish);
    ~EdsRegistryWatch();
    EdsRegistryWatch(const EdsRegistryWatch&) = delete;
    EdsRegistryWatch& operator=(const EdsRegistryWatch&) = delete;

    // Reaches the registry when it runs already or the user has sources of its own, and otherwise once it
    // starts: a session that does not use Evolution Data Server never has its services started for Velmora.
    // Until then, and without a session bus, nothing is read and nothing is said: the user simply has no
    // such calendars.
    void start();

private:
    static bool userHasSources();
    static void registryAppeared(GDBusConnection* bus, const gchar* name, const gchar* owner, gpointer self);
    static void registryVanished(GDBusConnection* bus, const gchar* name, gpointer self);
    void connectRegistry();
    static void sourcesChanged(ESourceRegistry* registry, ESource* source, gpointer self);
    void reconsider();
    void schedulePublish();

    EdsMainLoop& loop_;
    std::function<void(State)> publish_;
    ESourceRegistry* registry_ = nullptr;
    GDBusConnection* bus_ = nullptr;
    unsigned registryWatch_ = 0;
    std::map<std::string, std::unique_ptr<EdsCalendarConnection>> connections_;
    bool publishing_ = false;
    // Gone with the watch, on the EDS thread: a reconsideration queued before then does nothing after.
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

} // namespace platform

#include "LoadableCalendarSource.h"

#include <platform/core/FaultLine.h>
#include <platform/core/MainThread.h>

#include <dlfcn.h>

#include <thread>

namespace platform {

struct LoadableCalendarSource::State {
    std::string modulePath;
    std::function<bool()> needed;
    bool fetched = false;
    bool loading = false;
    // Told once: a module that cannot be loaded is not tried again.
    bool failed = false;
    std::unique_ptr<CalendarSource> source;
};

LoadableCalendarSource::LoadableCalendarSource(std::string modulePath, std::function<bool()> needed)
    : state_(std::make_shared<State>())
{
    state_->modulePath = std::move(modulePath);
    state_->needed = std::move(needed);
}

// The module stays loaded: its libraries may have threads and handlers of their own that outlive the source.
LoadableCalendarSource::~LoadableCalendarSource() = default;

void LoadableCalendarSource::prepareFetch()
{
    state_->fetched = true;
    if (state_->source)
        state_->source->prepareFetch();
    else
        reconsider();
}

void LoadableCalendarSource::reconsider()
{
    if (state_->fetched && !state_->loading && !state_->failed && !state_->source && state_->needed())
        load();
}

// Mapping a module and its libraries reads them from disk: a thread of its own does that, and the main thread
// makes the source once they are there.
void LoadableCalendarSource::load()
{
    state_->loading = true;
    std::thread([path = state_->modulePath, weak = std::weak_ptr<State>(state_)] {
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        std::string fault;
        void* entry = nullptr;
        if (!module)
            fault = dlerror();
        else if (!(entry = dlsym(module, entryPoint)))
            fault = std::string("it has no ") + entryPoint;
        performOnMainThread([weak, path, entry, fault] {
            if (!entry)
                reportFault("could not load " + path + " (" + fault + "); its calendars are not shown");
            auto state = weak.lock();
            if (!state)
                return;
            state->loading = false;
            state->failed = !entry;
            if (!entry)
                return;
            state->source.reset(reinterpret_cast<CalendarSource* (*)()>(entry)());
            state->source->prepareFetch();
            announceChange();
        });
    }).detach();
}

std::shared_ptr<const CalendarSourceSnapshot> LoadableCalendarSource::snapshot() const
{
    return state_->source ? state_->source->snapshot() : nullptr;
}

bool LoadableCalendarSource::isReading() const
{
    return state_->source ? state_->source->isReading() : state_->loading;
}

std::vector<PendingCalendar> LoadableCalendarSource::pendingCalendars() const
{
    return state_->source ? state_->source->pendingCalendars() : std::vector<PendingCalendar> {};
}

CalendarSource* LoadableCalendarSource::loaded() const { return state_->source.get(); }

} // namespace platform

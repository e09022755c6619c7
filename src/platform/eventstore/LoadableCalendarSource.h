#pragma once

#include "CalendarSource.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

// A kind of source whose code, and the libraries that code needs, lies in a module of its own: loaded off
// the main thread the first time a fetch finds it needed, and kept for the rest of the process. A session
// that never needs it never maps those libraries. Until it is loaded it has no calendars and is reading only
// while the module loads; once loaded, it is the module's source in every respect.
class LoadableCalendarSource final : public CalendarSource {
public:
    // The function every module exports, taking no argument and returning a new source (owned by the caller).
    static constexpr const char* entryPoint = "velmora_calendar_source";

    // needed is asked on the main thread before each fetch until it says yes; it must not block.
    LoadableCalendarSource(std::string modulePath, std::function<bool()> needed);
    ~LoadableCalendarSource() override;
    LoadableCalendarSource(const LoadableCalendarSource&) = delete;
    LoadableCalendarSource& operator=(const LoadableCalendarSource&) = delete;

    void prepareFetch() override;
    std::shared_ptr<const CalendarSourceSnapshot> snapshot() const override;
    bool isReading() const override;
    std::vector<PendingCalendar> pendingCalendars() const override;

    // What needed() answers may have changed without a fetch (a service appeared): once a fetch has been
    // made, asks again, and loads the module now if it is needed. Main thread.
    void reconsider();
    // The module's source once it is loaded; nullptr before, and for a module that failed to load.
    CalendarSource* loaded() const;

private:
    struct State;
    void load();

    std::shared_ptr<State> state_;
};

} // namespace platform

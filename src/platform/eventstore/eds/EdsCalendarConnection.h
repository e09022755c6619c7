#pragma once

#include <platform/eventstore/ics/IcsCalendarContents.h>

#include <libecal/libecal.h>
#include <libical/ical.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace platform {

class EdsMainLoop;

// One calendar source of Evolution Data Server, on the EDS thread: its client, and a view over all of
// its events that keeps every component in memory as the server reports additions, changes and
// removals. The components are read, as EDS parsed them, with the store's own iCalendar reader, so that
// recurrence and time zones come out exactly as for calendar files, and any window is served from memory.
class EdsCalendarConnection {
public:
    // changed runs on the EDS thread whenever contents() would return something new.
    EdsCalendarConnection(ESource* source, EdsMainLoop& loop, std::function<void()> changed);
    ~EdsCalendarConnection();
    EdsCalendarConnection(const EdsCalendarConnection&) = delete;
    EdsCalendarConnection& operator=(const EdsCalendarConnection&) = delete;

    // Connects and starts the view; a calendar that cannot be opened is tried again later.
    void open();
    // The source's name or colour may have changed.
    void sourceChanged();
    // The calendar and its events as last read; a calendar that fails keeps its last events.
    IcsCalendarContents contents();
    bool isReachable() const { return state_ == State::Reading; }
    // Read whole once (its view has reported everything), or failed.
    bool isSettled() const { return state_ == State::Failing || (state_ == State::Reading && !refill_); }

private:
    enum class State { Closed, Reading, Failing };
    struct ComponentFree {
        void operator()(icalcomponent* component) const { icalcomponent_free(component); }
    };
    // A copy of one of the server's components, of our own.
    using Component = std::unique_ptr<icalcomponent, ComponentFree>;

    static void objectsAdded(ECalClientView* view, const GSList* objects, gpointer self);
    static void objectsRemoved(ECalClientView* view, const GSList* ids, gpointer self);
    static void viewComplete(ECalClientView* view, const GError* error, gpointer self);
    static void backendDied(EClient* client, gpointer self);
    void take(const GSList* objects);
    void close();
    void fail(const std::string& what);
    std::shared_ptr<const EventCalendar> calendar();
    // A copy of the calendar's VTIMEZONE of this TZID for the reader to take over; none for a zone of the
    // system's data or one the calendar does not know.
    icalcomponent* zoneDefinition(const std::string& tzid);

    ESource* source_;
    EdsMainLoop& loop_;
    std::function<void()> notify_;
    ECalClient* client_ = nullptr;
    ECalClientView* view_ = nullptr;
    State state_ = State::Closed;
    unsigned retry_ = 0;
    // By UID, then by recurrence ID (empty for the series itself): the component.
    std::map<std::string, std::map<std::string, Component>> components_;
    // VTIMEZONE definitions asked of the calendar, by TZID; none when it knows none.
    std::map<std::string, Component> zones_;
    std::shared_ptr<const EventCalendar> calendar_;
    // Each event as read, by UID, and the UIDs to read again.
    std::map<std::string, std::shared_ptr<const IcsEventSource>> parsed_;
    std::set<std::string> changed_;
    // Events that could not be read whole are said once per calendar.
    bool reportedDamage_ = false;
    // The view is being filled anew: what it reports replaces what was kept.
    bool refill_ = false;
};

} // namespace platform

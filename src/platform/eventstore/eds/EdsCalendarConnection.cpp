/*
 * Keeps an in-memory copy of one server calendar and parses it into events on demand. Opening
 * connects a client and starts a view, whose signals fill components_ and note the touched UIDs in
 * changed_ before the owner's callback runs. When the owner then asks for contents(), just the
 * noted UIDs are parsed again and the rest comes from parsed_. A failure drops client and view but
 * leaves both maps alone, and a timer opens the calendar anew. The members have no lock of their
 * own, so calls belong on the loop's thread.
 */
#include "EdsCalendarConnection.h"

#include "EdsMainLoop.h"
#include <platform/core/FaultLine.h>
#include <platform/eventstore/ics/IcsTimeZones.h>
#include <platform/eventstore/ics/LibicalLock.h>
#include <platform/eventstore/index/CalendarColor.h>

#include <set>
#include <vector>

namespace platform {

namespace {

    // A calendar that could not be opened, or whose server went away, is tried again this often.
    constexpr unsigned retrySeconds = 60;

    // Frees the GLib string after copying it. Null becomes an empty string, which is how a
    // component without a recurrence ID gets its key in components_.
    std::string owned(gchar* text)
    {
        std::string result = text ? text : "";
        g_free(text);
        return result;
    }

    // Every TZID parameter of a component and of the components inside it.
    void addZonesNamedIn(icalcomponent* component, std::set<std::string>& names)
    {
        // libical keeps the position of such a walk inside the component, so descending into an
        // inner one leaves this walk intact. Callers hold the lock. The set merges repeats:
        // DTSTART and DTEND both with TZID=Europe/Berlin give one name.
        for (icalproperty* property = icalcomponent_get_first_property(component, ICAL_ANY_PROPERTY); property;
             property = icalcomponent_get_next_property(component, ICAL_ANY_PROPERTY)) {
            icalparameter* tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
            const char* name = tzid ? icalparameter_get_tzid(tzid) : nullptr;
            if (name && *name)
                names.insert(name);
        }
        for (icalcomponent* inner = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); inner;
             inner = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
            addZonesNamedIn(inner, names);
    }

    // The caller owns the clone, which therefore outlives the object list that a signal handler is
    // lent.
    icalcomponent* nativeCopyOf(ICalComponent* component)
    {
        return icalcomponent_new_clone(static_cast<icalcomponent*>(i_cal_object_get_native(I_CAL_OBJECT(component))));
    }

} // namespace

EdsCalendarConnection::EdsCalendarConnection(ESource* source, EdsMainLoop& loop, std::function<void()> changed)
    : source_(E_SOURCE(g_object_ref(source)))
    , loop_(loop)
    , notify_(std::move(changed))
{
}

EdsCalendarConnection::~EdsCalendarConnection()
{
    if (retry_)
        loop_.cancel(retry_);
    close();
    g_object_unref(source_);
    // Cleared by hand because the lock ends with this body, and the members would otherwise free
    // their components after it.
    auto libical = LibicalLock::hold();
    components_.clear();
    zones_.clear();
}

// Expects no client or view to be held, as both pointers are overwritten without a release. That
// is why the failure paths below close before they schedule the retry that comes back here.
void EdsCalendarConnection::open()
{
    GError* error = nullptr;
    // Not waiting for a remote calendar to go online ((guint32)-1; 0 would wait for ever): its backend
    // serves what it has kept meanwhile.
    EClient* client = e_cal_client_connect_sync(
        source_, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, static_cast<guint32>(-1), nullptr, &error);
    if (!client) {
        fail(error ? error->message : "no client");
        g_clear_error(&error);
        return;
    }
    client_ = E_CAL_CLIENT(client);
    g_signal_connect(client_, "backend-died", G_CALLBACK(backendDied), this);
    ECalClientView* view = nullptr;
    // The query "#t" matches every component. Handlers are connected before the view starts, so
    // that its first report is not missed.
    if (!e_cal_client_get_view_sync(client_, "#t", &view, nullptr, &error)) {
        close();
        fail(error ? error->message : "no view");
        g_clear_error(&error);
        return;
    }
    view_ = view;
    g_signal_connect(view_, "objects-added", G_CALLBACK(objectsAdded), this);
    g_signal_connect(view_, "objects-modified", G_CALLBACK(objectsAdded), this);
    g_signal_connect(view_, "objects-removed", G_CALLBACK(objectsRemoved), this);
    g_signal_connect(view_, "complete", G_CALLBACK(viewComplete), this);
    // What the view reports first is the calendar as it is now: what was kept from before may be gone.
    refill_ = true;
    e_cal_client_view_start(view_, &error);
    if (error) {
        close();
        fail(error->message);
        g_clear_error(&error);
        return;
    }
    if (state_ == State::Failing)
        reportFault("Evolution Data Server calendar \"" + calendar()->title() + "\" can be read again");
    // Reachable from here on, yet not settled until take() has cleared refill_.
    state_ = State::Reading;
    notify_();
}

void EdsCalendarConnection::close()
{
    // Handlers go first, so that neither stopping the view nor an object still referenced
    // elsewhere can call back into this one. Clearing also nulls the pointers, so a second call
    // does nothing.
    if (view_) {
        g_signal_handlers_disconnect_by_data(view_, this);
        e_cal_client_view_stop(view_, nullptr);
        g_clear_object(&view_);
    }
    if (client_) {
        g_signal_handlers_disconnect_by_data(client_, this);
        g_clear_object(&client_);
    }
}

// The fault is reported on the change into Failing: a server away for ten minutes gives one
// report, not one for each of some ten retries.
void EdsCalendarConnection::fail(const std::string& what)
{
    if (state_ != State::Failing)
        reportFault("Evolution Data Server calendar \"" + calendar()->title() + "\" cannot be read (" + what
            + "); its last events are kept");
    state_ = State::Failing;
    if (!retry_) {
        retry_ = loop_.after(retrySeconds, [this] {
            // Zeroed before open(), so that another failure can set the next timer; with the old
            // id still there, fail() would set none.
            retry_ = 0;
            open();
        });
    }
    notify_();
}

void EdsCalendarConnection::backendDied(EClient*, gpointer self)
{
    auto* connection = static_cast<EdsCalendarConnection*>(self);
    connection->close();
    connection->fail("its server stopped");
}

void EdsCalendarConnection::objectsAdded(ECalClientView*, const GSList* objects, gpointer self)
{
    static_cast<EdsCalendarConnection*>(self)->take(objects);
}

// An empty calendar reports no objects, so refill_ is still set here; taking an empty list drops
// the old components and settles the connection.
void EdsCalendarConnection::viewComplete(ECalClientView*, const GError*, gpointer self)
{
    auto* connection = static_cast<EdsCalendarConnection*>(self);
    if (connection->refill_)
        connection->take(nullptr);
}

void EdsCalendarConnection::take(const GSList* objects)
{
    auto libical = LibicalLock::hold();
    // The first batch of a refill clears, later ones add. Old UIDs are marked before they go: with
    // A and B kept and just B reported again, contents() finds no components for A and drops its
    // parsed event.
    if (refill_) {
        for (const auto& [uid, events] : components_)
            changed_.insert(uid);
        components_.clear();
        refill_ = false;
    }
    for (const GSList* item = objects; item; item = item->next) {
        auto* component = static_cast<ICalComponent*>(item->data);
        const gchar* uid = i_cal_component_get_uid(component);
        if (!uid)
            continue;
        components_[uid][owned(e_cal_util_component_get_recurid_as_string(component))]
            = Component(nativeCopyOf(component));
        changed_.insert(uid);
    }
    notify_();
}

void EdsCalendarConnection::objectsRemoved(ECalClientView*, const GSList* ids, gpointer self)
{
    auto* connection = static_cast<EdsCalendarConnection*>(self);
    auto libical = LibicalLock::hold();
    for (const GSList* item = ids; item; item = item->next) {
        const auto* id = static_cast<const ECalComponentId*>(item->data);
        const gchar* uid = e_cal_component_id_get_uid(id);
        const gchar* rid = e_cal_component_id_get_rid(id);
        auto found = uid ? connection->components_.find(uid) : connection->components_.end();
        if (found == connection->components_.end())
            continue;
        // Without a recurrence ID the whole event goes, with every occurrence changed on its own.
        if (rid && *rid)
            found->second.erase(rid);
        // Marked before the erase, which invalidates found. Removing one changed occurrence while
        // the series' own component remains keeps the UID, so the event is read again without it;
        // when the last component goes, the UID goes too.
        connection->changed_.insert(found->first);
        if (!rid || !*rid || found->second.empty())
            connection->components_.erase(found);
    }
    connection->notify_();
}

// The next contents() builds the calendar with its new name and colour; parsed events stay, as
// changed_ is untouched.
void EdsCalendarConnection::sourceChanged()
{
    calendar_.reset();
    notify_();
}

// Built on first use and kept until sourceChanged(). A missing or empty name falls back to the
// UID, and a missing colour to one chosen from the UID.
std::shared_ptr<const EventCalendar> EdsCalendarConnection::calendar()
{
    if (!calendar_) {
        const std::string uid = e_source_get_uid(source_);
        const gchar* name = e_source_get_display_name(source_);
        std::optional<Color> color;
        if (e_source_has_extension(source_, E_SOURCE_EXTENSION_CALENDAR)) {
            auto* selectable = E_SOURCE_SELECTABLE(e_source_get_extension(source_, E_SOURCE_EXTENSION_CALENDAR));
            if (const gchar* text = e_source_selectable_get_color(selectable))
                color = CalendarColor::parse(text);
        }
        calendar_ = std::make_shared<const EventCalendar>(
            uid, name && *name ? name : uid, color.value_or(CalendarColor::forPath(uid)), CalendarSourceKind::Eds);
    }
    return calendar_;
}

IcsCalendarContents EdsCalendarConnection::contents()
{
    // One event (with its changed occurrences) at a time, as a vdir keeps it: a change reads that event
    // again, and libical's lock is held for one event's parse, never across a call to the server.
    bool damaged = false;
    for (const std::string& uid : changed_) {
        auto found = components_.find(uid);
        if (found == components_.end()) {
            parsed_.erase(uid);
            continue;
        }
        // The zones first: asking the server for one must not hold libical's lock.
        std::set<std::string> names;
        {
            auto libical = LibicalLock::hold();
            for (const auto& [recurrence, component] : found->second)
                addZonesNamedIn(component.get(), names);
        }
        std::vector<icalcomponent*> zones;
        for (const std::string& tzid : names) {
            if (icalcomponent* zone = zoneDefinition(tzid))
                zones.push_back(zone);
        }
        std::vector<icalcomponent*> events;
        for (const auto& [recurrence, component] : found->second)
            events.push_back(component.get());
        IcsParseProblems problems;
        std::shared_ptr<const IcsEventSource> source;
        {
            auto libical = LibicalLock::hold();
            source = IcsEventSource::read(zones, events, problems);
        }
        damaged = damaged || problems.any();
        if (source)
            parsed_[uid] = std::move(source);
        else
            parsed_.erase(uid);
    }
    if (damaged && !reportedDamage_)
        reportFault(
            "Evolution Data Server calendar \"" + calendar()->title() + "\": some events could not be read whole");
    reportedDamage_ = reportedDamage_ || damaged;
    changed_.clear();
    IcsCalendarContents contents { calendar(), {} };
    for (const auto& [uid, source] : parsed_)
        contents.sources.push_back(source);
    return contents;
}

// The answer is cached, an empty one too, so that further events naming the same TZID do not ask
// the server again. Without a client nothing is cached, and a zone not yet known gives null.
icalcomponent* EdsCalendarConnection::zoneDefinition(const std::string& tzid)
{
    auto known = zones_.find(tzid);
    if (known == zones_.end() && client_) {
        // A zone of the system's data is read from there, as for calendar files.
        Component definition;
        ICalTimezone* zone = nullptr;
        if (!IcsTimeZones::builtinZoneNamed(tzid)
            && e_cal_client_get_timezone_sync(client_, tzid.c_str(), &zone, nullptr, nullptr) && zone) {
            if (ICalComponent* component = i_cal_timezone_get_component(zone)) {
                auto libical = LibicalLock::hold();
                definition = Component(nativeCopyOf(component));
                g_object_unref(component);
            }
        }
        known = zones_.emplace(tzid, std::move(definition)).first;
    }
    if (known == zones_.end() || !known->second)
        return nullptr;
    // Cloned again because the reader takes over what it gets, while the cached definition must
    // serve other events. The event components, by contrast, are only lent to the reader and stay
    // owned by components_.
    auto libical = LibicalLock::hold();
    return icalcomponent_new_clone(known->second.get());
}

} // namespace platform

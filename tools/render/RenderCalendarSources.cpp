/*
 * Registers the calendar sources with the event store for a run of the tool and takes them out
 * again when the object is destroyed. install() has to come first: it fills the list that
 * waitForCalendars() polls and the destructor unregisters. Waiting turns the event loop against a
 * deadline, so a source that never settles delays the render but cannot stop it.
 */
#include "RenderCalendarSources.h"

#include <platform/defaults/UserDefaults.h>
#include <platform/eventstore/EventStore.h>
#include <platform/eventstore/network/UrlCalendarSource.h>
#include <platform/eventstore/thunderbird/ThunderbirdCalendarSource.h>
#ifdef VELMORA_HAVE_EDS
#include <platform/eventstore/eds/EdsCalendarSource.h>
#endif

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <string>

using namespace platform;

namespace {

constexpr int secondsForEach = 10;

// The condition is tested before the deadline, so one that already holds costs no time. Running
// out of time is not reported: the caller goes on with whatever has been read.
template <typename Condition> void waitAtMost(int seconds, Condition done)
{
    QDeadlineTimer deadline(seconds * 1000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

} // namespace

bool RenderCalendarSources::install(bool eds, [[maybe_unused]] std::string& error)
{
    if (eds) {
#ifdef VELMORA_HAVE_EDS
        sources_.push_back(std::make_shared<EdsCalendarSource>());
#else
        // Nothing has been added or registered yet, so a failed install leaves the destructor
        // nothing to undo.
        error = "--eds: this build has no Evolution Data Server (libecal-2.0 was missing)";
        return false;
#endif
    }
    sources_.push_back(std::make_shared<UrlCalendarSource>());
    sources_.push_back(std::make_shared<ThunderbirdCalendarSource>());
    for (const auto& source : sources_)
        EventStore::addCalendarSource(source);
    return true;
}

void RenderCalendarSources::waitForCalendars()
{
    if (EventStore::authorizationStatusForEntityType(EntityType::Event) != AuthorizationStatus::Authorized)
        return;
    // A first look starts every source's reading; the calendar folders are read in the background too.
    EventStore().calendarsForEntityType(EntityType::Event);
    waitAtMost(secondsForEach, [] { return !EventStore::isReadingCalendars(); });
    for (const auto& source : sources_) {
        if (auto* urls = dynamic_cast<UrlCalendarSource*>(source.get())) {
            const auto addresses = UserDefaults::standardUserDefaults()->stringArrayForKey("calendarURLs");
            const int count = addresses ? static_cast<int>(addresses->size()) : 0;
            // The addresses share one allowance: three give 30 s, and none still gives 10 s.
            waitAtMost(secondsForEach * std::max(count, 1), [urls] { return !urls->isReading(); });
        }
#ifdef VELMORA_HAVE_EDS
        if (auto* calendars = dynamic_cast<EdsCalendarSource*>(source.get()))
            waitAtMost(secondsForEach, [calendars] { return calendars->isSettled(); });
#endif
    }
}

RenderCalendarSources::~RenderCalendarSources()
{
    for (const auto& source : sources_)
        EventStore::removeCalendarSource(source);
}

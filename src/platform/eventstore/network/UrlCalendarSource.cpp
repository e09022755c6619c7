/*
 * Holds one subscription for each distinct address in the setting and publishes what they have
 * read as a single snapshot. A fetch first brings the subscriptions in line with the setting, then
 * has each one fetch if due; the timer repeats only the second step, so an edited setting is taken
 * up at the next prepareFetch. Subscriptions report back through rebuild, which replaces the
 * snapshot and announces the change.
 */
#include "UrlCalendarSource.h"

#include "CalendarSubscription.h"
#include <platform/defaults/UserDefaults.h>
#include <platform/eventstore/index/CalendarSnapshot.h>

#include <QNetworkAccessManager>
#include <QTimer>

#include <algorithm>

namespace platform {

UrlCalendarSource::UrlCalendarSource() = default;

// Defined here because the header only forward-declares the types its unique_ptrs delete. Members
// go in reverse order of declaration, so the subscriptions are destroyed before the network
// manager they were given.
UrlCalendarSource::~UrlCalendarSource() = default;

void UrlCalendarSource::prepareFetch()
{
    followSetting();
    fetchDue();
}

std::shared_ptr<const CalendarSourceSnapshot> UrlCalendarSource::snapshot() const { return snapshot_; }

bool UrlCalendarSource::isReading() const
{
    return std::any_of(subscriptions_.begin(), subscriptions_.end(),
        [](const auto& subscription) { return subscription->isReading(); });
}

std::vector<PendingCalendar> UrlCalendarSource::pendingCalendars() const
{
    std::vector<PendingCalendar> pending;
    for (const auto& subscription : subscriptions_) {
        if (!subscription->contents())
            pending.push_back({ subscription->identifier(), subscription->hasFailed() });
    }
    return pending;
}

void UrlCalendarSource::followSetting()
{
    std::vector<std::string> addresses
        = UserDefaults::standardUserDefaults()->stringArrayForKey("calendarURLs").value_or(std::vector<std::string> {});
    // An address listed twice is one calendar.
    std::vector<std::string> unique;
    for (const std::string& address : addresses) {
        if (!address.empty() && std::find(unique.begin(), unique.end(), address) == unique.end())
            unique.push_back(address);
    }
    addresses = std::move(unique);
    // Order counts: a reordered list is rebuilt too. An empty setting at the start equals the
    // initial addresses_, so snapshot_ stays null until a first address comes.
    if (addresses == addresses_)
        return;
    // The network's machinery only once there is something to fetch.
    if (!network_ && !addresses.empty()) {
        network_ = std::make_unique<QNetworkAccessManager>();
        timer_ = std::make_unique<QTimer>();
        timer_->setInterval(static_cast<int>(CalendarSubscription::refreshInterval * 1000));
        QObject::connect(timer_.get(), &QTimer::timeout, [this] { fetchDue(); });
        timer_->start();
    }
    // Subscriptions that stay keep their copies and their pace.
    std::vector<std::unique_ptr<CalendarSubscription>> kept;
    // Going from A, B to B, C moves B over, makes C, and leaves A to be destroyed when
    // subscriptions_ is replaced. Moved slots are null, hence the test before identifier().
    for (const std::string& address : addresses) {
        auto found = std::find_if(subscriptions_.begin(), subscriptions_.end(),
            [&](const auto& subscription) { return subscription && subscription->identifier() == address; });
        if (found != subscriptions_.end())
            kept.push_back(std::move(*found));
        else
            kept.push_back(std::make_unique<CalendarSubscription>(address, *network_, [this] { rebuild(); }));
    }
    subscriptions_ = std::move(kept);
    addresses_ = std::move(addresses);
    rebuild();
}

void UrlCalendarSource::fetchDue()
{
    const Date now = Date::now();
    for (const auto& subscription : subscriptions_)
        subscription->fetchIfDue(now);
}

void UrlCalendarSource::rebuild()
{
    std::vector<IcsCalendarContents> calendars;
    for (const auto& subscription : subscriptions_) {
        if (subscription->contents())
            calendars.push_back(*subscription->contents());
    }
    snapshot_ = CalendarSnapshot::withCalendars(calendars);
    announceChange();
}

} // namespace platform

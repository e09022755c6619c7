/*
 * Shows a desktop notification for each event alarm that comes due, and makes sure that one
 * already shown does not come back unless it was snoozed. All paths lead to checkAlarms: the
 * start, a change of the event store, the clock or the preference, the timer and a snooze. It
 * looks at the occurrences around now, delivers what is due and sets one timer for the next date.
 * An alarm is known by a text key, held among the unanswered ones while the server has yet to
 * confirm it and in the acknowledgement record afterwards.
 */
#include "EventReminders.h"

#include "EventTimes.h"
#include "MeetingLinks.h"

#include <settings/DefaultOnSwitch.h>
#include <settings/PreferenceKeys.h>

#include <platform/core/LocalizedString.h>
#include <platform/core/NotificationCenter.h>
#include <platform/core/RunLoop.h>
#include <platform/core/SystemClockWatcher.h>
#include <platform/desktop/UserNotificationCenter.h>
#include <platform/desktop/Workspace.h>
#include <platform/graphics/BidiText.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_set>

using namespace platform;

namespace {

constexpr double day = 24 * 60 * 60;
// The occurrences looked at: alarms come up to a week before an event and up to a day after it. A look at
// least once a day finds the ones further ahead in time.
constexpr double lookBehind = 2 * day;
// A week for the earliest alarms and a day for the longest wait. An event 7 days and 12 hours
// away, with an alarm a week before it, is thus seen now, 12 hours ahead of the alarm.
constexpr double lookAhead = 8 * day;
constexpr double longestWait = day;
// The record keeps what might still come due; alarms due before this are forgotten.
constexpr double remembered = 3 * day;

// Sent with the notification's buttons and compared in actionChosen; the titles beside them are
// translated, these must not be.
constexpr const char* joinAction = "join";
constexpr const char* snoozeAction = "snooze";
constexpr const char* dismissAction = "dismiss";

std::string seconds(Date date)
{
    char text[32];
    // Rounded down to whole seconds, so that fractions do not make different keys: 10.2 and 10.6
    // both give "10".
    std::snprintf(text, sizeof text, "%.0f", std::floor(date.timeIntervalSince1970()));
    return text;
}

// An alarm of an occurrence: the event, the occurrence's start (an absolute alarm has one for all), the trigger.
std::string keyOf(const Event& event, const EventAlarm& alarm)
{
    // An alarm relative to the event carries the occurrence's start, as in "id|1700000000|S" and
    // its offset, so an event moved to another time reminds again. One relative to the end uses
    // the start as well, to tell occurrences apart. An absolute alarm gives "id|A1700000000"
    // whatever the occurrence.
    std::string key = event.eventIdentifier();
    switch (alarm.anchor) {
    case EventAlarm::Anchor::Start:
        return key + "|" + seconds(event.startDate()) + "|S" + std::to_string(alarm.offset);
    case EventAlarm::Anchor::End:
        return key + "|" + seconds(event.startDate()) + "|E" + std::to_string(alarm.offset);
    case EventAlarm::Anchor::Absolute:
        break;
    }
    return key + "|A" + seconds(alarm.date);
}

bool isWatchedHere(const Event& event)
{
    // Events of an Eds calendar are left out; an event without a calendar counts as watched.
    return !event.calendar() || event.calendar()->sourceKind() != CalendarSourceKind::Eds;
}

} // namespace

EventReminders::EventReminders(std::shared_ptr<UserDefaults> prefs, std::shared_ptr<AlarmAcknowledgements> record)
    : prefs_(std::move(prefs))
    , record_(std::move(record))
{
}

std::shared_ptr<EventReminders> EventReminders::remindersWithAcknowledgements(
    std::shared_ptr<UserDefaults> prefs, std::shared_ptr<AlarmAcknowledgements> record)
{
    // Must be owned by a shared_ptr before start: the callbacks hold weak_from_this(), and with an
    // empty one they would do nothing.
    return std::shared_ptr<EventReminders>(new EventReminders(std::move(prefs), std::move(record)));
}

// The observers are registered with this raw pointer and have to be gone before the object is.
EventReminders::~EventReminders() { stop(); }

void EventReminders::start()
{
    if (started_)
        return;
    // Set before the first check, which returns at once while this is false. It also keeps a
    // second start from registering the observers twice.
    started_ = true;
    std::weak_ptr<EventReminders> weakSelf = weak_from_this();
    auto check = [weakSelf](const Notification&) {
        if (auto self = weakSelf.lock())
            self->checkAlarms();
    };
    NotificationCenter::defaultCenter().addObserver(this, EventStoreChangedNotification, std::nullopt, check);
    NotificationCenter::defaultCenter().addObserver(this, SystemClockDidChangeNotification, std::nullopt, check);
    prefs_->addObserver(this, settings::showReminders, KeyValueObservingOptionNew, nullptr);
    checkAlarms();
}

void EventReminders::stop()
{
    if (!started_)
        return;
    // From here on a check shows nothing and sets no timer, even one called by the Snooze of a
    // notification still on screen.
    started_ = false;
    NotificationCenter::defaultCenter().removeObserver(this);
    prefs_->removeObserver(this, settings::showReminders);
    if (timer_)
        timer_->invalidate();
    timer_.reset();
}

void EventReminders::observeValueForKeyPath(
    const std::optional<std::string>&, const void*, const std::optional<ChangeDictionary>&, void*)
{
    // The same call serves both ways: switched off, the check only drops the timer; switched on,
    // it looks at the alarms right away.
    checkAlarms();
}

void EventReminders::checkAlarms()
{
    // The old timer goes first on every path, so at most one is pending, and none when reminders
    // are off or access to events is not granted.
    if (timer_)
        timer_->invalidate();
    timer_.reset();
    if (!started_ || !settings::isSwitchedOn(*prefs_, settings::showReminders)
        || EventStore::authorizationStatusForEntityType(EntityType::Event) != AuthorizationStatus::Authorized)
        return;
    const Date now = Date::now();
    const Date oldest = now.dateByAddingTimeInterval(-lateness);
    // An upper bound that the loop can only lower. At 9:00, with alarms at 9:30 and 11:00, it ends
    // at 9:30; with none ahead, the next look is a day away.
    Date next = now.dateByAddingTimeInterval(longestWait);
    std::unordered_set<std::string> seen;
    std::vector<DueAlarm> due;
    auto predicate = store_.predicateForEventsWithStartDate(
        now.dateByAddingTimeInterval(-lookBehind), now.dateByAddingTimeInterval(lookAhead), std::nullopt);
    for (const auto& event : store_.eventsMatchingPredicate(predicate)) {
        if (!isWatchedHere(*event))
            continue;
        for (const EventAlarm& alarm : event->alarms()) {
            std::string key = keyOf(*event, alarm);
            const std::optional<Date> snoozed = record_->snoozedUntil(key);
            // Passed over are alarms already acknowledged, unless snoozed since, those still
            // waiting for the server's answer, and repeats within this look. An absolute alarm on
            // three occurrences of an event gives the same key three times, and only the first
            // gets through.
            if ((record_->isAcknowledged(key) && !snoozed) || unanswered_.contains(key) || !seen.insert(key).second)
                continue;
            // A snooze replaces the alarm's own date, both for being due and for the timer. A date
            // older than the allowed lateness falls through both branches below and is not shown.
            const Date date = snoozed.value_or(alarm.fireDate(event->startDate(), event->endDate()));
            if (date > now)
                next = std::min(next, date);
            else if (date >= oldest)
                due.push_back({ event, std::move(key), date, alarm.action });
        }
    }
    showAll(std::move(due));
    record_->forgetDueBefore(now.dateByAddingTimeInterval(-remembered));
    // Reached on every completed look, so the chain of checks goes on even when nothing was due.
    waitUntil(next);
}

// A few on their own; the rest of a burst in one summary, so that a thousand alarms due at once never flood the
// desktop. Each counts as shown once the server has taken its notification.
void EventReminders::showAll(std::vector<DueAlarm> due)
{
    // With a limit of 3, ten due alarms would give three notifications and a summary of seven.
    // They are taken in the order in which the store returned their events.
    const std::size_t alone = std::min(due.size(), shownAtOnce);
    for (std::size_t i = 0; i < alone; ++i)
        show(*due[i].event, { { due[i].key, due[i].date } }, due[i].action);
    if (due.size() == alone)
        return;
    // The summary carries the keys of all the alarms it stands for, so they are acknowledged
    // together once it is shown.
    std::vector<std::pair<std::string, Date>> rest;
    rest.reserve(due.size() - alone);
    for (std::size_t i = alone; i < due.size(); ++i)
        rest.emplace_back(std::move(due[i].key), due[i].date);
    UserNotification summary;
    summary.title = platform::localizedString("More reminders: %1");
    // Each translation must keep "%1": without it find returns npos, and replace throws
    // std::out_of_range.
    summary.title.replace(summary.title.find("%1"), 2, std::to_string(rest.size()));
    summary.expiry = UserNotification::Expiry::UntilDismissed;
    deliver(summary, std::move(rest), {});
}

void EventReminders::deliver(const UserNotification& notification, std::vector<std::pair<std::string, Date>> alarms,
    std::function<void(const std::string&)> handler)
{
    // Marked before the notification is handed over, so that a check that runs before the server
    // answers does not deliver the same alarm again.
    for (const auto& alarm : alarms)
        unanswered_.insert(alarm.first);
    std::weak_ptr<EventReminders> weakSelf = weak_from_this();
    UserNotificationCenter::defaultUserNotificationCenter().deliverNotification(
        notification, std::move(handler), [weakSelf, alarms = std::move(alarms)](bool shown) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            // One the server never took stays out of this run's looks, and comes again at the next start
            // while it is still due.
            if (shown) {
                // The key passes from the unanswered ones to the record, and later looks skip it
                // there.
                for (const auto& alarm : alarms)
                    self->unanswered_.erase(alarm.first);
                self->record_->acknowledge(alarms);
            }
        });
}

void EventReminders::waitUntil(Date date)
{
    std::weak_ptr<EventReminders> weakSelf = weak_from_this();
    // Overwrites the timer without invalidating the old one, which checkAlarms has done before it
    // calls this. It fires once; the check it triggers sets the next.
    timer_ = std::make_shared<Timer>(
        date, 0,
        [weakSelf] {
            if (auto self = weakSelf.lock())
                self->checkAlarms();
        },
        Repeats::No);
    // Also while the menu is open.
    RunLoop::mainRunLoop().addTimer(timer_, RunLoopMode::Common);
}

std::optional<Date> EventReminders::nextCheck() const
{
    if (!timer_ || !timer_->isValid())
        return std::nullopt;
    return timer_->fireDate();
}

void EventReminders::show(
    const Event& event, std::vector<std::pair<std::string, Date>> alarm, EventAlarm::Action action)
{
    UserNotification notification;
    notification.title = isolatedOutsideText(event.title());
    notification.informativeText = EventTimes::timeRange(event);
    if (event.location() && !event.location()->empty())
        notification.informativeText.append("\n").append(isolatedOutsideText(*event.location()));
    // Found once and used twice: it decides whether there is a Join button, and the handler opens
    // this same link later, even if the event has changed by then.
    const std::optional<std::string> link = MeetingLinks::meetingLinkOf(event);
    if (link)
        notification.actions.push_back({ joinAction, platform::localizedString("Join") });
    notification.actions.push_back({ snoozeAction, platform::localizedString("Snooze 5 min") });
    notification.actions.push_back({ dismissAction, platform::localizedString("Dismiss") });
    notification.sound
        = action == EventAlarm::Action::Audio ? UserNotification::Sound::Alarm : UserNotification::Sound::None;
    notification.expiry = UserNotification::Expiry::UntilDismissed;
    std::weak_ptr<EventReminders> weakSelf = weak_from_this();
    // Copied before the list is moved into deliver. The list must not be empty; showAll passes
    // exactly one alarm.
    const std::string key = alarm.front().first;
    deliver(notification, std::move(alarm), [weakSelf, key, link](const std::string& chosen) {
        if (auto self = weakSelf.lock())
            self->actionChosen(key, link, chosen);
    });
}

void EventReminders::actionChosen(
    const std::string& key, const std::optional<std::string>& link, const std::string& action)
{
    // Dismiss needs no branch, as the alarm is acknowledged when shown, not when answered.
    if (action == joinAction && link) {
        Workspace::sharedWorkspace().openURL(URL::URLWithString(*link));
    } else if (action == snoozeAction) {
        // The snooze is recorded before the check, which then finds the new date, lets the
        // acknowledged alarm through again and sets the timer for it unless something else comes
        // earlier.
        record_->snooze(key, Date::now().dateByAddingTimeInterval(snoozeLength));
        checkAlarms();
    }
}

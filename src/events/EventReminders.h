#pragma once

#include <platform/core/Date.h>
#include <platform/core/Timer.h>
#include <platform/defaults/KeyValueObserver.h>
#include <platform/defaults/UserDefaults.h>
#include <platform/desktop/AlarmAcknowledgements.h>
#include <platform/desktop/UserNotificationCenter.h>
#include <platform/eventstore/Event.h>
#include <platform/eventstore/EventStore.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

// The reminders of the events' alarms (those that show or sound), as desktop notifications at their time with
// Join, "Snooze 5 min" and Dismiss. Each alarm of each occurrence shows once, also across restarts (the
// acknowledgements); one missed by a sleep, a clock set forward or a stop of the program shows late if it was
// due no more than 15 minutes ago, never if it was due earlier. Evolution Data Server's calendars are left to
// its own reminders. Nothing runs between alarms but one timer, set for the next one; the alarms are looked at
// again when the store's events, the clock or the showReminders switch change. Of many alarms due at once a few
// show on their own and the rest in one summary; an alarm counts as shown once the notification server has
// taken its notification, and one it never takes is not shown again in this run.
class EventReminders final : public platform::KeyValueObserver, public std::enable_shared_from_this<EventReminders> {
public:
    static std::shared_ptr<EventReminders> remindersWithAcknowledgements(
        std::shared_ptr<platform::UserDefaults> prefs, std::shared_ptr<platform::AlarmAcknowledgements> record);
    ~EventReminders() override;

    void start();
    void stop();
    // Shows what is due and waits for the next alarm.
    void checkAlarms();
    // When the next look at the alarms is due; none while stopped or switched off.
    std::optional<platform::Date> nextCheck() const;

    void observeValueForKeyPath(const std::optional<std::string>& keyPath, const void* object,
        const std::optional<platform::ChangeDictionary>& change, void* context) override;

    // How late a missed alarm may still show, and how long a snooze lasts.
    static constexpr double lateness = 15 * 60;
    static constexpr double snoozeLength = 5 * 60;
    // Reminders shown on their own when many are due at once; the rest go in one summary.
    static constexpr std::size_t shownAtOnce = 4;

private:
    EventReminders(
        std::shared_ptr<platform::UserDefaults> prefs, std::shared_ptr<platform::AlarmAcknowledgements> record);
    struct DueAlarm {
        std::shared_ptr<platform::Event> event;
        std::string key;
        platform::Date date;
        platform::EventAlarm::Action action;
    };
    void showAll(std::vector<DueAlarm> due);
    void show(const platform::Event& event, std::vector<std::pair<std::string, platform::Date>> alarm,
        platform::EventAlarm::Action action);
    void deliver(const platform::UserNotification& notification,
        std::vector<std::pair<std::string, platform::Date>> alarms, std::function<void(const std::string&)> handler);
    void actionChosen(const std::string& key, const std::optional<std::string>& link, const std::string& action);
    void waitUntil(platform::Date date);

    std::shared_ptr<platform::UserDefaults> prefs_;
    std::shared_ptr<platform::AlarmAcknowledgements> record_;
    platform::EventStore store_;
    std::shared_ptr<platform::Timer> timer_;
    // Sent, and not taken by the notification server yet (or never): not sent again.
    std::unordered_set<std::string> unanswered_;
    bool started_ = false;
};

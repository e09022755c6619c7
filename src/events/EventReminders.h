#pragma once

#include <platform/core/Date.h>
#include <platform/core/Timer.h>
#include <platform/defaults/KeyValueObserver.h>
#include <platform/defaults/UserDefaults.h>
#include <platform/desktop/AlarmAcknowledgements.h>
#include <platform/eventstore/Event.h>
#include <platform/eventstore/EventStore.h>

#include <memory>
#include <optional>
#include <string>

// The reminders of the events' alarms (those that show or sound), as desktop notifications at their time with
// Join, "Snooze 5 min" and Dismiss. Each alarm of each occurrence shows once, also across restarts (the
// acknowledgements); one missed by a sleep, a clock set forward or a stop of the program shows late if it was
// due no more than 15 minutes ago, never if it was due earlier. Evolution Data Server's calendars are left to
// its own reminders. Nothing runs between alarms but one timer, set for the next one; the alarms are looked at
// again when the store's events, the clock or the showReminders switch change.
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

private:
    EventReminders(
        std::shared_ptr<platform::UserDefaults> prefs, std::shared_ptr<platform::AlarmAcknowledgements> record);
    void show(const platform::Event& event, const std::string& key, platform::EventAlarm::Action action);
    void actionChosen(const std::string& key, const std::optional<std::string>& link, const std::string& action);
    void waitUntil(platform::Date date);

    std::shared_ptr<platform::UserDefaults> prefs_;
    std::shared_ptr<platform::AlarmAcknowledgements> record_;
    platform::EventStore store_;
    std::shared_ptr<platform::Timer> timer_;
    bool started_ = false;
};

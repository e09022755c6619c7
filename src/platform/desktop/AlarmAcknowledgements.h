#pragma once

#include <platform/core/Date.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Which alarms of the user's events have been shown, and which were snoozed until when, kept across restarts
// in $XDG_STATE_HOME/velmora/alarms.json (0600, replaced atomically). Read once, when made; each change is
// written off the main thread, in the order made, as a file of its own: a link there is replaced, never written
// through, and a record that cannot be read is moved aside, never written over.
class AlarmAcknowledgements {
public:
    explicit AlarmAcknowledgements(std::string path = standardPath());
    // Waits for the writes still under way.
    ~AlarmAcknowledgements();
    AlarmAcknowledgements(const AlarmAcknowledgements&) = delete;
    AlarmAcknowledgements& operator=(const AlarmAcknowledgements&) = delete;

    static std::string standardPath();

    bool isAcknowledged(const std::string& key) const;
    std::optional<Date> snoozedUntil(const std::string& key) const;
    // The alarms were shown, each with when it was due; written once for all.
    void acknowledge(const std::vector<std::pair<std::string, Date>>& alarms);
    void snooze(const std::string& key, Date until);
    // Forgets the alarms due before the date that are not snoozed past it: they never come due again.
    void forgetDueBefore(Date date);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform

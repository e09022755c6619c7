#pragma once

#include <platform/core/FileStamp.h>
#include <platform/eventstore/EventStore.h>

#include <mutex>
#include <optional>
#include <string>

namespace platform {

// The user's answer to the calendar-access question: $XDG_CONFIG_HOME/velmora/calendar-access holding
// "granted" or "denied". No record is "not determined"; so is a record that holds anything else, which
// gets one line on standard error per change of the file. The file is read once per change, however often
// the status is asked for; safe from any thread.
class CalendarAccessRecord {
public:
    static std::string path();
    static AuthorizationStatus status();
    // Replaces the record at once and atomically, as a 0600 file in a 0700 folder. On failure, one line on
    // standard error and the reason.
    static std::optional<std::string> record(bool granted);

private:
    struct Known {
        std::string path;
        // Of the file as last read; none while there is no file.
        std::optional<FileStamp> stamp;
        AuthorizationStatus status;
    };
    static AuthorizationStatus read(const std::string& file, std::optional<FileStamp>& stamp);

    static std::mutex mutex_;
    static std::optional<Known> known_;
};

} // namespace platform

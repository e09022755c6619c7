#pragma once

#include <functional>
#include <memory>

namespace platform {

// Follows the system's time zone while the program runs, so that a zone changed by the user or by the time-date
// service is seen without a restart. It watches the zone link and the zone name file (TimeZone's system zone
// paths), and takes the time-date service's property changes on the system bus, when there is one, as a reason to
// look again. At each change of either file it makes TimeZone read the system's zone again, so that formatters and
// calendars follow, and then calls onChange.
class SystemTimeZoneWatcher {
public:
    explicit SystemTimeZoneWatcher(std::function<void()> onChange);
    ~SystemTimeZoneWatcher();
    SystemTimeZoneWatcher(const SystemTimeZoneWatcher&) = delete;
    SystemTimeZoneWatcher& operator=(const SystemTimeZoneWatcher&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform

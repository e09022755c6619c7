#pragma once

#include <platform/eventstore/ics/IcsCalendarContents.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform {

class EdsMainLoop;
class EdsRegistryWatch;

// The calendars of Evolution Data Server, read on a thread of their own and followed live. Main thread:
// nothing is read before start(); calendars() is what was last read, served from memory without ever
// waiting for the server; changed runs after each new state has arrived.
class EdsCalendarSource {
public:
    explicit EdsCalendarSource(std::function<void()> changed);
    ~EdsCalendarSource();
    EdsCalendarSource(const EdsCalendarSource&) = delete;
    EdsCalendarSource& operator=(const EdsCalendarSource&) = delete;

    void start();
    const std::vector<IcsCalendarContents>& calendars() const;
    // Whether the calendar of that source UID is read now; one that fails keeps its last events.
    bool isReachable(const std::string& uid) const;

private:
    struct Inbox;

    std::shared_ptr<Inbox> inbox_;
    std::unique_ptr<EdsMainLoop> loop_;
    std::unique_ptr<EdsRegistryWatch> watch_;
};

} // namespace platform

#pragma once

#include <platform/eventstore/CalendarSource.h>

#include <memory>
#include <string>

namespace platform {

class EdsMainLoop;
class EdsRegistryWatch;

// The calendars of Evolution Data Server, read on a thread of their own and followed live. Nothing is read
// before the first prepareFetch, which the store makes only once calendar access is allowed; every fetch
// is served from what was last read, without ever waiting for the server.
class EdsCalendarSource final : public CalendarSource {
public:
    EdsCalendarSource();
    ~EdsCalendarSource() override;
    EdsCalendarSource(const EdsCalendarSource&) = delete;
    EdsCalendarSource& operator=(const EdsCalendarSource&) = delete;

    void prepareFetch() override;
    std::shared_ptr<const CalendarSourceSnapshot> snapshot() const override;
    // Started, and some calendar has not been read whole once (nor failed) yet.
    bool isReading() const override;

    // Whether the calendar of that source UID is read now; one that fails keeps its last events.
    bool isReachable(const std::string& uid) const;
    // Every calendar has been read whole once or has failed, or there is no Evolution Data Server (tools).
    bool isSettled() const;

private:
    struct Inbox;

    std::shared_ptr<Inbox> inbox_;
    std::unique_ptr<EdsMainLoop> loop_;
    std::unique_ptr<EdsRegistryWatch> watch_;
};

} // namespace platform

#pragma once

#include <platform/eventstore/CalendarSource.h>

#include <memory>
#include <string>
#include <vector>

class QNetworkAccessManager;
class QTimer;

namespace platform {

class CalendarSubscription;

// The calendars subscribed to by address (the store's "calendarURLs"). Each is fetched in the background
// at the first fetch, then at most every 15 minutes while the program runs, and at a fetch when its copy
// is older than that; every fetch is served from the copies in memory and never waits for a server.
class UrlCalendarSource final : public CalendarSource {
public:
    UrlCalendarSource();
    ~UrlCalendarSource() override;
    UrlCalendarSource(const UrlCalendarSource&) = delete;
    UrlCalendarSource& operator=(const UrlCalendarSource&) = delete;

    void prepareFetch() override;
    std::shared_ptr<const CalendarSourceSnapshot> snapshot() const override;

    // Some subscription is being fetched, or its copy or fetched body read.
    bool isReading() const override;
    // Subscriptions with no calendar yet, fetching or failed.
    std::vector<PendingCalendar> pendingCalendars() const override;

private:
    void followSetting();
    void fetchDue();
    void rebuild();

    std::unique_ptr<QNetworkAccessManager> network_;
    std::unique_ptr<QTimer> timer_;
    std::vector<std::string> addresses_;
    std::vector<std::unique_ptr<CalendarSubscription>> subscriptions_;
    std::shared_ptr<const CalendarSourceSnapshot> snapshot_;
};

} // namespace platform

#pragma once

#include "SubscriptionCache.h"
#include "SubscriptionFetch.h"
#include <platform/core/Date.h>
#include <platform/eventstore/ics/IcsCalendarContents.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QNetworkAccessManager;

namespace platform {

// One calendar subscribed to by its address. Main thread: it starts from its last copy, fetches in the
// background when asked and due, and keeps its last good copy through every failure. The body is parsed
// and written on a worker thread.
class CalendarSubscription {
public:
    // At most one fetch in this long, whatever asks for it.
    static constexpr double refreshInterval = 15 * 60;

    // changed runs on the main thread when contents() has something new, or the subscription starts or stops
    // failing.
    CalendarSubscription(std::string written, QNetworkAccessManager& network, std::function<void()> changed);
    ~CalendarSubscription();
    CalendarSubscription(const CalendarSubscription&) = delete;
    CalendarSubscription& operator=(const CalendarSubscription&) = delete;

    // Starts a fetch unless one runs, or one started (or gave the copy kept) less than the interval before
    // now. While the copy is read, the fetch waits for it, so that it names the copy it has.
    void fetchIfDue(Date now);
    // A fetch is under way, or the copy or a fetched body is being read.
    bool isReading() const { return fetch_ || parses_ != parsed_ || readingCopy_; }

    // The address as the user wrote it: the calendar's identity.
    const std::string& identifier() const { return written_; }
    // Nothing before the copy or a fetch has given a calendar.
    const std::optional<IcsCalendarContents>& contents() const { return contents_; }
    // The last fetch or reading failed.
    bool hasFailed() const { return !problem_.empty(); }

private:
    struct Alive;
    struct Parsed {
        std::shared_ptr<const IcsEventSource> source;
        SubscriptionFetch::Validators validators;
        // Why there is no calendar, or why its copy could not be kept.
        std::string problem;
        // What the calendar's text got wrong.
        std::string damage;
        bool fetched = false;
    };

    void copyRead(std::optional<SubscriptionCache::Copy> copy);
    void fetched(SubscriptionFetch::Result result);
    void parse(SubscriptionCache::Copy copy, bool store);
    void install(const Parsed& parsed, unsigned long sequence);
    // Says what is wrong now, or that all is well again, once per change; true when it changed.
    bool report(const std::string& problem);
    void reportAndAnnounce(const std::string& problem);

    std::string written_;
    std::optional<std::string> url_;
    QNetworkAccessManager& network_;
    std::function<void()> changed_;
    SubscriptionCache cache_;
    SubscriptionFetch::Validators validators_;
    std::unique_ptr<SubscriptionFetch> fetch_;
    std::optional<Date> lastAttempt_;
    std::optional<IcsCalendarContents> contents_;
    // What is wrong now, as last said; empty while all is well.
    std::string problem_;
    std::string damage_;
    // Parses started, and the latest whose calendar was installed.
    unsigned long parses_ = 0;
    unsigned long parsed_ = 0;
    unsigned long installed_ = 0;
    bool readingCopy_ = false;
    // A fetch was asked for while the copy was read.
    bool fetchAsked_ = false;
    std::shared_ptr<Alive> alive_;
};

} // namespace platform

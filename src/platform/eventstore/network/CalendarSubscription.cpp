#include "CalendarSubscription.h"

#include "SubscriptionAddress.h"
#include <platform/core/FaultLine.h>
#include <platform/core/MainThread.h>
#include <platform/eventstore/ics/LibicalLock.h>
#include <platform/eventstore/index/CalendarColor.h>

#include <QThreadPool>
#include <QUrl>

namespace platform {

// Outlives the subscription while its worker runs: what the worker hands back to a subscription that
// has gone is dropped.
struct CalendarSubscription::Alive {
    CalendarSubscription* subscription;
};

namespace {

    // The host and the last part of the path: "example.com holidays.ics".
    std::string titleOf(const std::string& url)
    {
        const QUrl parsed(QString::fromStdString(url));
        const QString file = parsed.fileName();
        // A path that ends in a slash has no file name, and the title is then the host alone.
        return (parsed.host() + (file.isEmpty() ? QString() : " " + file)).toStdString();
    }

} // namespace

CalendarSubscription::CalendarSubscription(
    std::string written, QNetworkAccessManager& network, std::function<void()> changed)
    : written_(std::move(written))
    , url_(SubscriptionAddress::fetchable(written_))
    , network_(network)
    , changed_(std::move(changed))
    , cache_(url_.value_or(written_))
    , alive_(std::make_shared<Alive>(Alive { this }))
{
    if (!url_) {
        report("not an https, http or webcal address");
        return;
    }
    readingCopy_ = true;
    QThreadPool::globalInstance()->start([alive = std::weak_ptr<Alive>(alive_), cache = cache_] {
        std::optional<SubscriptionCache::Copy> copy = cache.read();
        performOnMainThread([alive, copy = std::move(copy)]() mutable {
            auto live = alive.lock();
            if (live && live->subscription)
                live->subscription->copyRead(std::move(copy));
        });
    });
}

CalendarSubscription::~CalendarSubscription() { alive_->subscription = nullptr; }

// The copy's validators and age are known before any fetch: a restart asks the server only whether the
// copy changed, and not at all when the copy is recent.
void CalendarSubscription::copyRead(std::optional<SubscriptionCache::Copy> copy)
{
    readingCopy_ = false;
    if (copy) {
        validators_ = copy->validators;
        if (!lastAttempt_)
            lastAttempt_ = copy->fetched;
        parse(std::move(*copy), false);
    }
    if (fetchAsked_) {
        fetchAsked_ = false;
        fetchIfDue(Date::now());
    }
}

void CalendarSubscription::fetchIfDue(Date now)
{
    if (!url_ || fetch_)
        return;
    if (readingCopy_) {
        fetchAsked_ = true;
        return;
    }
    // A last fetch after now (the clock was set back) does not hold the next one back.
    const double elapsed = lastAttempt_
        ? now.timeIntervalSinceReferenceDate() - lastAttempt_->timeIntervalSinceReferenceDate()
        : refreshInterval;
    if (elapsed >= 0 && elapsed < refreshInterval)
        return;
    lastAttempt_ = now;
    fetch_ = std::make_unique<SubscriptionFetch>(
        network_, *url_, validators_, [this](SubscriptionFetch::Result result) { fetched(std::move(result)); });
}

void CalendarSubscription::fetched(SubscriptionFetch::Result result)
{
    fetch_.reset();
    switch (result.outcome) {
    case SubscriptionFetch::Result::Outcome::NotModified:
        if (result.validators.etag)
            validators_.etag = result.validators.etag;
        if (result.validators.lastModified)
            validators_.lastModified = result.validators.lastModified;
        cache_.keepValidators(validators_, *lastAttempt_);
        reportAndAnnounce({});
        break;
    case SubscriptionFetch::Result::Outcome::Fetched:
        parse({ std::move(result.body), result.validators, lastAttempt_ }, true);
        break;
    case SubscriptionFetch::Result::Outcome::Failed:
        reportAndAnnounce(result.problem);
        break;
    }
}

void CalendarSubscription::parse(SubscriptionCache::Copy copy, bool store)
{
    auto alive = std::weak_ptr<Alive>(alive_);
    // Numbers the parses in the order they start, as pool threads may finish in another: once 2 is
    // installed, a late 1 is dropped by install because 1 < 2.
    const unsigned long sequence = ++parses_;
    QThreadPool::globalInstance()->start([alive, cache = cache_, copy = std::move(copy), store, sequence]() mutable {
        // Has to come before the lock is taken: a thread that held the lock and waited here for
        // another thread's first call would block it for good, since that call needs the lock to
        // finish.
        LibicalLock::prepare();
        Parsed parsed;
        {
            auto libical = LibicalLock::hold();
            IcsParseProblems problems;
            parsed.source = IcsEventSource::parse(copy.body, problems);
            if (!parsed.source)
                parsed.problem = "not a calendar";
            else if (problems.any())
                parsed.damage = problems.describe();
        }
        // Only a calendar replaces the last copy.
        if (parsed.source && store)
            cache.write(copy, parsed.problem);
        parsed.validators = copy.validators;
        parsed.fetched = store;
        performOnMainThread([alive, parsed = std::move(parsed), sequence] {
            if (auto live = alive.lock(); live && live->subscription)
                live->subscription->install(parsed, sequence);
        });
    });
}

void CalendarSubscription::install(const Parsed& parsed, unsigned long sequence)
{
    ++parsed_;
    // The copy read at start may come back after a fetch that is newer.
    if (sequence < installed_)
        return;
    if (!parsed.source) {
        reportAndAnnounce(parsed.problem);
        return;
    }
    // A copy from the cache says nothing about the server.
    if (parsed.fetched)
        report(parsed.problem);
    installed_ = sequence;
    if (!parsed.damage.empty() && parsed.damage != damage_)
        reportFault("calendar subscription " + SubscriptionAddress::masked(written_) + ": " + parsed.damage);
    damage_ = parsed.damage;
    // The copy's validators were taken when it was read; a later fetch's may have replaced them since.
    if (parsed.fetched)
        validators_ = parsed.validators;
    const std::shared_ptr<const IcsEventSource>& source = parsed.source;
    const std::string title
        = source->calendarName() && !source->calendarName()->empty() ? *source->calendarName() : titleOf(*url_);
    std::optional<Color> color
        = source->calendarColor() ? CalendarColor::parse(*source->calendarColor()) : std::nullopt;
    contents_ = IcsCalendarContents { std::make_shared<const EventCalendar>(written_, title,
                                          color.value_or(CalendarColor::forPath(written_)), CalendarSourceKind::Url),
        { source } };
    changed_();
}

bool CalendarSubscription::report(const std::string& problem)
{
    if (problem == problem_)
        return false;
    const std::string where = "calendar subscription " + SubscriptionAddress::masked(written_) + ": ";
    if (problem.empty())
        reportFault(where + "can be read again");
    else
        reportFault(where + problem + (contents_ ? "; its last copy is kept" : ""));
    problem_ = problem;
    return true;
}

// Lists that show the subscription's state follow it.
void CalendarSubscription::reportAndAnnounce(const std::string& problem)
{
    if (report(problem))
        changed_();
}

} // namespace platform

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QNetworkAccessManager;

namespace platform {

// One conditional GET of a subscribed calendar, on the main thread's event loop without ever blocking
// it: redirects followed up to 5 times (never from https to http), TLS verified, the body capped as it
// arrives, an error's body never read, and the whole given up after a deadline.
class SubscriptionFetch {
public:
    struct Validators {
        std::optional<std::string> etag;
        std::optional<std::string> lastModified;
    };
    struct Result {
        enum class Outcome { Fetched, NotModified, Failed } outcome = Outcome::Failed;
        std::string body;
        Validators validators;
        // For a failure: what went wrong, without the address.
        std::string problem;
    };

    static constexpr long long sizeLimit = 64LL * 1024 * 1024;
    // For the whole fetch, however steadily the server sends.
    static constexpr int deadlineSeconds = 120;

    // done runs once on the main thread, unless the fetch is destroyed first.
    SubscriptionFetch(QNetworkAccessManager& network, const std::string& url, const Validators& validators,
        std::function<void(Result)> done, int deadline = deadlineSeconds);
    ~SubscriptionFetch();
    SubscriptionFetch(const SubscriptionFetch&) = delete;
    SubscriptionFetch& operator=(const SubscriptionFetch&) = delete;

private:
    struct Reply;
    std::unique_ptr<Reply> reply_;
};

} // namespace platform

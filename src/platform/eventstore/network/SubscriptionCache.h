#pragma once

#include "SubscriptionFetch.h"
#include <platform/core/Date.h>

#include <optional>
#include <string>

namespace platform {

// The last copy of a subscribed calendar, kept so that its events show offline and after a restart:
// $XDG_CACHE_HOME/velmora/subscriptions/<digest of the address>.ics with its validators beside it in
// a .etag file (with the time the server last gave or confirmed the copy), each 0600 in a 0700 folder.
// Any thread.
class SubscriptionCache {
public:
    struct Copy {
        std::string body;
        SubscriptionFetch::Validators validators;
        // When the fetch that gave or confirmed the copy started, by the program's clock; none for a copy
        // kept without it.
        std::optional<Date> fetched;
    };

    explicit SubscriptionCache(const std::string& url);

    std::optional<Copy> read() const;
    // False (with a line's worth in problem) when the copy could not be written.
    bool write(const Copy& copy, std::string& problem) const;
    // Remembers new validators of an unchanged copy, and when the server confirmed it.
    void keepValidators(const SubscriptionFetch::Validators& validators, Date fetched) const;

    static std::string folder();

private:
    std::string bodyPath_;
    std::string validatorsPath_;
};

} // namespace platform

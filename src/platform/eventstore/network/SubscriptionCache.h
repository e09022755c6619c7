#pragma once

#include "SubscriptionFetch.h"

#include <optional>
#include <string>

namespace platform {

// The last copy of a subscribed calendar, kept so that its events show offline and after a restart:
// $XDG_CACHE_HOME/velmora/subscriptions/<digest of the address>.ics with its validators beside it in
// a .etag file, each 0600 in a 0700 folder. Any thread.
class SubscriptionCache {
public:
    struct Copy {
        std::string body;
        SubscriptionFetch::Validators validators;
    };

    explicit SubscriptionCache(const std::string& url);

    std::optional<Copy> read() const;
    // False (with a line's worth in problem) when the copy could not be written.
    bool write(const Copy& copy, std::string& problem) const;
    // Remembers new validators of an unchanged copy.
    void keepValidators(const SubscriptionFetch::Validators& validators) const;

    static std::string folder();

private:
    std::string bodyPath_;
    std::string validatorsPath_;
};

} // namespace platform

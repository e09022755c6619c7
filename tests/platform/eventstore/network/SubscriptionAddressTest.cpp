// Subscription addresses as lists and lines show them: whatever a user wrote as credentials never shows.
#include <platform/eventstore/EventStore.h>

#include <gtest/gtest.h>

using platform::EventStore;

namespace {

TEST(SubscriptionAddress, CredentialsAreMaskedInWhateverWasWritten)
{
    const struct {
        const char* written;
        const char* shown;
    } cases[] = {
        { "https://ann:s3cret@cal.example/team.ics", "https://***@cal.example/team.ics" },
        { "https://ann@cal.example/team.ics", "https://***@cal.example/team.ics" },
        // Characters that end the authority for a parser, in a password: not parsed, still masked.
        { "https://bob:pa#ss@cal.example/team.ics", "https://***@cal.example/team.ics" },
        { "http://carol:pa/ss@127.0.0.1:8080/team.ics", "http://***@127.0.0.1:8080/team.ics" },
        { "https://dave:pa?ss@cal.example", "https://***@cal.example" },
        { "https://frank:p@ss@cal.example/x.ics", "https://***@cal.example/x.ics" },
        // An "@" in the path of an address without credentials is no user name.
        { "https://cal.example/users/ann@example.com/team.ics", "https://cal.example/users/ann@example.com/team.ics" },
        { "https://cal.example/team.ics?owner=ann@example.com", "https://cal.example/team.ics?owner=ann@example.com" },
        { "not an address at all", "not an address at all" },
    };
    for (const auto& each : cases)
        EXPECT_EQ(EventStore::maskedCalendarAddress(each.written), each.shown) << each.written;
}

} // namespace

// One fetch of a subscribed calendar against the tests' server on 127.0.0.1, for what a hostile or broken
// server can send: each ends with one outcome that says what happened, and none is read without a bound.
#include <support/CalendarServer.h>
#include <support/Wait.h>

#include <platform/eventstore/network/SubscriptionFetch.h>

#include <QNetworkAccessManager>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using platform::SubscriptionFetch;
using Outcome = SubscriptionFetch::Result::Outcome;

namespace {

class SubscriptionFetchTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(server_.port().empty()); }

    SubscriptionFetch::Result fetch(const std::string& mode, int deadline = SubscriptionFetch::deadlineSeconds)
    {
        server_.serve("team.ics", "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
        server_.serve("team.mode", mode);
        std::optional<SubscriptionFetch::Result> result;
        SubscriptionFetch fetch(
            network_, server_.address("/team.ics"), {}, [&](SubscriptionFetch::Result done) { result = done; },
            deadline);
        EXPECT_TRUE(testing_support::waitUntil([&] { return result.has_value(); })) << mode;
        return result.value_or(SubscriptionFetch::Result {});
    }
    // What the server wrote before the fetch hung up, from its line "GET /team.ics STATUS sent N".
    long long bytesSent()
    {
        const std::string line = server_.nextRequest();
        const std::size_t sent = line.find(" sent ");
        return sent == std::string::npos ? -1 : std::stoll(line.substr(sent + 6));
    }

    testing_support::CalendarServer server_;
    QNetworkAccessManager network_;
};

TEST_F(SubscriptionFetchTest, AnAnswerWithoutEndIsCutAtTheCapAndAnErrorsBodyIsNeverRead)
{
    const struct {
        const char* mode;
        const char* problem;
        long long mostSent;
    } cases[] = {
        // The error is known from its status line: nothing of its body is wanted.
        { "endless-500", "HTTP 500", 16LL << 20 },
        { "huge-404", "HTTP 404", 16LL << 20 },
        // Kernel buffers and the read buffer past the cap, no more.
        { "endless", "larger than 64 MiB", SubscriptionFetch::sizeLimit + (16LL << 20) },
    };
    for (const auto& each : cases) {
        const SubscriptionFetch::Result result = fetch(each.mode);
        EXPECT_EQ(result.outcome, Outcome::Failed) << each.mode;
        EXPECT_EQ(result.problem, each.problem) << each.mode;
        EXPECT_TRUE(result.body.empty()) << each.mode;
        const long long sent = bytesSent();
        EXPECT_GE(sent, 0) << each.mode;
        EXPECT_LT(sent, each.mostSent) << each.mode;
    }
}

TEST_F(SubscriptionFetchTest, EachRefusalSaysWhatHappened)
{
    const struct {
        const char* mode;
        const char* problem;
    } cases[] = {
        { "gzip-bomb", "larger than 64 MiB once decompressed" },
        { "deflate-bomb", "larger than 64 MiB once decompressed" },
        { "headers", "too many or too long header lines" },
        { "file-redirect", "redirect to file:// refused" },
        { "loop", "redirected more than 5 times" },
        { "500", "HTTP 500" },
    };
    for (const auto& each : cases) {
        const SubscriptionFetch::Result result = fetch(each.mode);
        EXPECT_EQ(result.outcome, Outcome::Failed) << each.mode;
        EXPECT_EQ(result.problem, each.problem) << each.mode;
    }
}

TEST_F(SubscriptionFetchTest, ASlowTrickleIsGivenUpAtTheOverallDeadline)
{
    // A byte every 50 ms never stalls, and would take well over an hour.
    const SubscriptionFetch::Result result = fetch("slow", 1);
    EXPECT_EQ(result.outcome, Outcome::Failed);
    EXPECT_EQ(result.problem, "not complete within 1 s");
}

TEST_F(SubscriptionFetchTest, AGoodAnswerIsFetchedWholeAsSentOrCompressed)
{
    for (const char* mode : { "", "gzip", "deflate" }) {
        const SubscriptionFetch::Result result = fetch(mode);
        EXPECT_EQ(result.outcome, Outcome::Fetched) << mode;
        EXPECT_EQ(result.body, "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n") << mode;
    }
    EXPECT_TRUE(fetch("").validators.etag.has_value());
}

} // namespace

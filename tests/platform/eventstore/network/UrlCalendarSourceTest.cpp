// Calendars subscribed to by address, fetched from a real HTTP server on 127.0.0.1 (a Python script of the
// tests' own), with a fake clock for the pace of the fetches.
#include "../EventStoreTestSupport.h"
#include <support/CalendarServer.h>
#include <support/FakeClock.h>
#include <support/TestEnvironment.h>
#include <support/Wait.h>

#include <platform/core/NotificationCenter.h>
#include <platform/defaults/UserDefaults.h>
#include <platform/eventstore/EventStore.h>
#include <platform/eventstore/network/SubscriptionCache.h>
#include <platform/eventstore/network/UrlCalendarSource.h>
#include <platform/eventstore/qt/CalendarAccessRecord.h>

#include <filesystem>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace event_store_test;
using platform::EventStore;
using platform::UrlCalendarSource;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

// The title is part of the UID, so a new title makes a different event, not a changed one. The
// start, 15:00 UTC, is 10:00 in New York, as the expected lines show it.
std::string calendarText(const std::string& title)
{
    return calendar(event("u-" + title, { "DTSTART:20170307T150000Z", "DURATION:PT1H", "SUMMARY:" + title }));
}

class UrlCalendarSourceTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(platform::CalendarAccessRecord::record(true));
        ASSERT_FALSE(server_.port().empty());
        EventStore::overrideCalendarPaths(std::vector<std::string> {});
        start();
    }
    void TearDown() override
    {
        stop();
        platform::UserDefaults::standardUserDefaults()->removeObjectForKey("calendarURLs");
        EventStore::overrideCalendarPaths(std::nullopt);
    }

    std::string address(const std::string& path, const std::string& credentials = "")
    {
        return server_.address(path, credentials);
    }
    void serve(const std::string& name, const std::string& text) { server_.serve(name, text); }
    void subscribe(const std::vector<std::string>& addresses)
    {
        platform::UserDefaults::standardUserDefaults()->setObject(addresses, "calendarURLs");
    }

    void start()
    {
        // Together with stop() this also plays a restart of the application: the new source has
        // nothing in memory from the one before it.
        source_ = std::make_shared<UrlCalendarSource>();
        EventStore::addCalendarSource(source_);
    }
    void stop()
    {
        EventStore::removeCalendarSource(source_);
        source_.reset();
    }

    // What a menu opening shows now: it never waits for a fetch.
    std::vector<std::string> opening()
    {
        EventStore store;
        return describe(store.eventsMatchingPredicate(
            store.predicateForEventsWithStartDate(at(2017, 3, 6), at(2017, 3, 13), std::nullopt)));
    }
    // An opening, then the wait for whatever fetch it started.
    std::vector<std::string> openingAfterItsFetch()
    {
        // The first result is dropped; the call is there to start a fetch if one is due. If none
        // is, the wait ends at once and the second opening shows the same as the first.
        opening();
        EXPECT_TRUE(testing_support::waitUntil([&] { return !source_->isReading(); }));
        return opening();
    }

    testing_support::CalendarServer server_;
    std::shared_ptr<UrlCalendarSource> source_;
    // The guard is declared before the clock, so it is constructed first and destroyed last.
    testing_support::ClockGuard clockGuard_;
    std::shared_ptr<testing_support::FakeClock> clock_ = testing_support::FakeClock::install(510000000);
};

TEST_F(UrlCalendarSourceTest, FetchedInTheBackgroundThenConditionallyAtMostEveryQuarterHour)
{
    serve("team.ics", calendarText("Launch"));
    subscribe({ address("/team.ics") });
    EXPECT_TRUE(opening().empty()) << "the first opening does not wait for the server";
    ASSERT_TRUE(testing_support::waitUntil([&] { return opening().size() == 1; }));
    EXPECT_THAT(opening(), ElementsAre("2017-03-07 10:00 Launch"));
    const auto calendars = EventStore().calendarsForEntityType(platform::EntityType::Event);
    ASSERT_EQ(calendars.size(), 1u);
    EXPECT_EQ(calendars[0]->calendarIdentifier(), address("/team.ics"));
    EXPECT_EQ(calendars[0]->title(), "127.0.0.1 team.ics");
    EXPECT_EQ(calendars[0]->sourceKind(), platform::CalendarSourceKind::Url);
    EXPECT_EQ(server_.nextRequest(), "GET /team.ics 200");

    serve("team.ics", calendarText("Moved launch"));
    clock_->advance(14 * 60);
    EXPECT_THAT(openingAfterItsFetch(), ElementsAre("2017-03-07 10:00 Launch")) << "not due yet";
    EXPECT_FALSE(server_.hasRequestLine());
    clock_->advance(2 * 60);
    EXPECT_THAT(opening(), ElementsAre("2017-03-07 10:00 Launch")) << "an opening shows the copy it has";
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return opening() == std::vector<std::string> { "2017-03-07 10:00 Moved launch" }; }));
    EXPECT_EQ(server_.nextRequest(), "GET /team.ics 200");

    clock_->advance(16 * 60);
    EXPECT_THAT(openingAfterItsFetch(), ElementsAre("2017-03-07 10:00 Moved launch"));
    EXPECT_EQ(server_.nextRequest(), "GET /team.ics 304") << "the second fetch names what it has";

    // The copy survives a restart with the server gone, and is kept privately.
    stop();
    server_.stop();
    start();
    ASSERT_TRUE(testing_support::waitUntil([&] { return opening().size() == 1; }));
    EXPECT_THAT(opening(), ElementsAre("2017-03-07 10:00 Moved launch"));
    namespace fs = std::filesystem;
    const fs::path cache = platform::SubscriptionCache::folder();
    EXPECT_EQ(fs::status(cache).permissions() & fs::perms::all, fs::perms::owner_all);
    for (const fs::directory_entry& file : fs::directory_iterator(cache))
        EXPECT_EQ(file.status().permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
            << file.path();
}

// A subscription is listed from the moment it is asked for: fetching, then its calendar or its failure, and
// the lists that show it are told of each (a failure brings no calendar, only the news).
TEST_F(UrlCalendarSourceTest, ASubscriptionIsPendingUntilItsCalendarOrItsFailureComes)
{
    using platform::PendingCalendar;
    serve("team.ics", calendarText("Launch"));
    std::vector<std::vector<PendingCalendar>> announced;
    platform::NotificationCenter::defaultCenter().addObserver(this, platform::EventStoreChangedNotification,
        std::nullopt, [&](const platform::Notification&) { announced.push_back(EventStore().pendingCalendars()); });
    subscribe({ address("/missing.ics") });
    opening();
    EXPECT_EQ(EventStore().pendingCalendars(), (std::vector<PendingCalendar> { { address("/missing.ics"), false } }));
    const std::vector<PendingCalendar> failed { { address("/missing.ics"), true } };
    EXPECT_TRUE(testing_support::waitUntil([&] { return !announced.empty() && announced.back() == failed; }));

    subscribe({ address("/missing.ics"), address("/team.ics") });
    opening();
    EXPECT_EQ(EventStore().pendingCalendars(), (std::vector<PendingCalendar> { failed[0], { address("/team.ics") } }));
    EXPECT_TRUE(testing_support::waitUntil([&] { return EventStore().pendingCalendars() == failed; }));
    EXPECT_EQ(EventStore().calendarsForEntityType(platform::EntityType::Event).size(), 1u);
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

TEST_F(UrlCalendarSourceTest, EachFailureSaysSoOnceAndKeepsTheLastCopy)
{
    serve("team.ics", calendarText("Launch"));
    const std::string subscribed = address("/team.ics", "ann:s3cret@");
    subscribe({ subscribed, "webcal://127.0.0.1:" + server_.port() + "/never-https.ics", "ftp://127.0.0.1/x.ics",
        "https://bob:pa#s3cret@127.0.0.1/x.ics", "http://carol:pa/s3cret@127.0.0.1/x.ics" });
    testing::internal::CaptureStderr();
    ASSERT_TRUE(testing_support::waitUntil([&] { return opening().size() == 1; }));
    const struct {
        const char* mode;
        const char* line;
    } failures[] = {
        { "500", "HTTP 500" },
        { "loop", "redirected more than 5 times" },
        { "big", "larger than 64 MiB" },
        { "html", "not a calendar" },
    };
    for (const auto& failure : failures) {
        serve("team.mode", failure.mode);
        clock_->advance(16 * 60);
        EXPECT_THAT(openingAfterItsFetch(), ElementsAre("2017-03-07 10:00 Launch")) << failure.mode;
        clock_->advance(16 * 60);
        openingAfterItsFetch();
    }
    serve("team.mode", "moved");
    serve("team.ics", calendarText("Relaunch"));
    clock_->advance(16 * 60);
    EXPECT_THAT(openingAfterItsFetch(), ElementsAre("2017-03-07 10:00 Relaunch")) << "a redirect is followed";

    std::vector<std::string> lines;
    std::istringstream captured(testing::internal::GetCapturedStderr());
    for (std::string line; std::getline(captured, line);)
        lines.push_back(line);
    const std::string where = "velmora: calendar subscription http://***@127.0.0.1:" + server_.port() + "/team.ics: ";
    EXPECT_THAT(lines,
        testing::IsSupersetOf(std::vector<std::string> { where + "HTTP 500; its last copy is kept",
            where + "redirected more than 5 times; its last copy is kept",
            where + "larger than 64 MiB; its last copy is kept", where + "not a calendar; its last copy is kept",
            where + "can be read again",
            "velmora: calendar subscription ftp://127.0.0.1/x.ics: not an https, http or webcal address",
            "velmora: calendar subscription https://***@127.0.0.1/x.ics: not an https, http or webcal address",
            "velmora: calendar subscription http://***@127.0.0.1/x.ics: not an https, http or webcal address" }));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), where + "HTTP 500; its last copy is kept"), 1);
    // webcal is https: the plain server cannot answer it.
    EXPECT_THAT(lines,
        testing::Contains(testing::StartsWith(
            "velmora: calendar subscription webcal://127.0.0.1:" + server_.port() + "/never-https.ics: ")));
    for (const std::string& line : lines)
        EXPECT_THAT(line, Not(HasSubstr("s3cret")));
}

// After a restart the copy kept stands for the last fetch: the next one names it, and none goes before the
// quarter hour since the server last gave or confirmed it.
TEST_F(UrlCalendarSourceTest, ARestartGoesOnFromTheCopyKept)
{
    serve("team.ics", calendarText("Launch"));
    subscribe({ address("/team.ics") });
    EXPECT_THAT(openingAfterItsFetch(), ElementsAre("2017-03-07 10:00 Launch"));
    EXPECT_EQ(server_.nextRequest(), "GET /team.ics 200");

    stop();
    clock_->advance(16 * 60);
    start();
    EXPECT_THAT(openingAfterItsFetch(), ElementsAre("2017-03-07 10:00 Launch"));
    EXPECT_EQ(server_.nextRequest(), "GET /team.ics 304") << "the first fetch after a restart names the copy";

    serve("team.ics", calendarText("Moved launch"));
    stop();
    clock_->advance(10 * 60);
    start();
    EXPECT_THAT(openingAfterItsFetch(), ElementsAre("2017-03-07 10:00 Launch")) << "confirmed ten minutes ago";
    clock_->advance(6 * 60);
    EXPECT_THAT(openingAfterItsFetch(), ElementsAre("2017-03-07 10:00 Moved launch"));
    EXPECT_EQ(server_.nextRequest(), "GET /team.ics 200") << "the first request since the one that confirmed the copy";
}

} // namespace

// A kind of calendar source plugged into the store: its events join those of the files, it is asked
// nothing before calendar access is allowed, and its announcement reaches the program as the store's
// change notification on the main thread.
#include "EventStoreTestSupport.h"
#include <support/TestEnvironment.h>
#include <support/Wait.h>

#include <platform/core/NotificationCenter.h>
#include <platform/eventstore/CalendarSource.h>
#include <platform/eventstore/EventStore.h>
#include <platform/eventstore/qt/CalendarAccessRecord.h>

#include <QCoreApplication>
#include <QThread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

using namespace event_store_test;
using platform::EventStore;
using testing::ElementsAre;

namespace {

// Plugs a made-up source into the store and follows its single event into a fetch. TestSource
// counts how often it is asked to prepare and has no snapshot until a worker thread sets one and
// announces it. The test first fetches with access denied and expects nothing, then allows access,
// publishes, and expects a notification on the main thread and the events of file and source in
// order of their start.
class OneEventSnapshot final : public platform::CalendarSourceSnapshot {
public:
    OneEventSnapshot()
        : calendars_ { std::make_shared<const platform::EventCalendar>(
            "test:one", "One", platform::Color::grayColor()) }
    {
    }
    const std::vector<std::shared_ptr<const platform::EventCalendar>>& calendars() const override { return calendars_; }
    void collectEvents(
        const platform::EventPredicate&, std::vector<std::shared_ptr<platform::Event>>& events) const override
    {
        // Added whatever period the predicate asks for, so the test keeps to a week that contains
        // it. The event is appended, leaving what the list already holds.
        auto details = std::make_shared<platform::EventDetails>();
        details->title = "From the source";
        events.push_back(std::make_shared<platform::Event>(
            details, false, at(2017, 3, 8, 9), at(2017, 3, 8, 10), calendars_.front(), 0));
    }

private:
    std::vector<std::shared_ptr<const platform::EventCalendar>> calendars_;
};

class TestSource final : public platform::CalendarSource {
public:
    void prepareFetch() override { ++prepared; }
    bool isReading() const override { return false; }
    // Null until publishFromWorker() has run.
    std::shared_ptr<const platform::CalendarSourceSnapshot> snapshot() const override { return snapshot_; }
    // As a source does once its reading on another thread is done.
    void publishFromWorker()
    {
        std::thread worker([this] {
            // Set before the announcement, so that whoever fetches in response finds the new
            // snapshot.
            snapshot_ = std::make_shared<OneEventSnapshot>();
            announceChange();
        });
        // snapshot_ has no lock. Joining makes the worker's write visible to the caller, which
        // cannot read it in the meantime.
        worker.join();
    }
    int prepared = 0;

private:
    std::shared_ptr<const platform::CalendarSourceSnapshot> snapshot_;
};

TEST(CalendarSourceTest, AnAddedSourceJoinsTheFilesOnceAccessIsAllowedAndAnnouncesItsChanges)
{
    const std::string folder = testing_support::makeTemporaryFolder("files");
    testing_support::writeFile(folder + "/a.ics",
        calendar(event("file", { "DTSTART;TZID=America/New_York:20170308T080000", "SUMMARY:From a file" })));
    EventStore::overrideCalendarPaths(std::vector { folder });
    auto source = std::make_shared<TestSource>();
    EventStore::addCalendarSource(source);

    // The source is already added here, so its count of 0 below is due to the refusal and not to
    // its absence.
    ASSERT_FALSE(platform::CalendarAccessRecord::record(false));
    EXPECT_TRUE(fetch(at(2017, 3, 7), at(2017, 3, 14)).empty());
    EXPECT_EQ(source->prepared, 0) << "nothing is asked of a source before access is allowed";

    ASSERT_FALSE(platform::CalendarAccessRecord::record(true));
    int announced = 0;
    // Registered before the source publishes, so the announcement cannot be missed.
    platform::NotificationCenter::defaultCenter().addObserver(
        &announced, platform::EventStoreChangedNotification, std::nullopt, [&](const platform::Notification&) {
            EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
            ++announced;
        });
    source->publishFromWorker();
    ASSERT_TRUE(testing_support::waitUntil([&] { return announced > 0; }));
    // The file's event starts at 08:00 and the source's at 09:00, which fixes their order in the
    // joined list.
    EXPECT_THAT(describe(fetch(at(2017, 3, 7), at(2017, 3, 14))),
        ElementsAre("2017-03-08 08:00 From a file", "2017-03-08 09:00 From the source"));
    EXPECT_GT(source->prepared, 0);
    // The observer refers to a local counter, so it is removed before the test returns.
    platform::NotificationCenter::defaultCenter().removeObserver(&announced);
    EventStore::overrideCalendarPaths(std::nullopt);
}

} // namespace

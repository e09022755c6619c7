// The files' calendar source reads off the main thread: a fetch answers at once with what is known, a
// path that does not answer keeps its last events with one line, and a path whose changes no watch
// reports is looked at again, in the background, at every fetch.
#include "EventStoreTestSupport.h"
#include <support/TestEnvironment.h>
#include <support/Wait.h>

#include <platform/core/NotificationCenter.h>
#include <platform/eventstore/EventStore.h>
#include <platform/eventstore/files/CalendarCatalog.h>
#include <platform/eventstore/qt/CalendarAccessRecord.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>

using namespace event_store_test;
using platform::CalendarCatalog;
using platform::EventStore;
using testing::ElementsAre;

namespace {

// Tests background reading of calendar files by writing a file, fetching, waiting and comparing
// the events of one week. prepareFetch() starts the reading, isReading() tells when it is over and
// snapshot() gives what is known so far. Two tests hand the catalog a scan function of their own,
// so that a local folder can play a silent or a remote file system. Gate holds such a scan back
// while StandardErrorFile collects what is printed meanwhile.
std::string oneEvent(const std::string& title)
{
    return calendar(event(title, { "DTSTART;TZID=America/New_York:20170308T100000", "SUMMARY:" + title }));
}

// Standard error into a file that the test reads while it waits.
class StandardErrorFile {
public:
    StandardErrorFile()
    {
        // O_TMPFILE makes a file without a name, which disappears once its last descriptor is
        // closed.
        file_ = ::open(testing_support::temporaryHome().c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        EXPECT_GE(file_, 0);
        // Text still buffered belongs to the old destination, so it is flushed before descriptor 2
        // changes.
        std::fflush(stderr);
        // Keeps the real standard error reachable, so that the destructor can put it back.
        saved_ = ::dup(2);
        ::dup2(file_, 2);
    }
    ~StandardErrorFile()
    {
        // Flushed while descriptor 2 still leads to the file, so that late text does not spill
        // into the real standard error.
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        ::close(file_);
    }
    std::string text() const
    {
        std::string text;
        char buffer[4096];
        // The writers share this file's offset, which stands at the end of what they wrote. pread
        // brings its own offset, so each call reads from the start and leaves theirs where it is.
        for (ssize_t count; (count = ::pread(file_, buffer, sizeof buffer, static_cast<off_t>(text.size()))) > 0;)
            text.append(buffer, static_cast<std::size_t>(count));
        return text;
    }

private:
    int file_ = -1;
    int saved_ = -1;
};

// A file system that answers only while the test lets it.
struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    // Open at first, so that the first reading goes through and gives the catalog events to keep.
    bool open = true;

    // The flag changes under the mutex, so a waiter cannot check it and then miss the
    // notification.
    void set(bool value)
    {
        std::lock_guard lock(mutex);
        open = value;
        opened.notify_all();
    }
    // Returns at once while the gate is open. The condition is checked again after each wake-up,
    // so a spurious one does not let a scan through.
    void pass()
    {
        std::unique_lock lock(mutex);
        opened.wait(lock, [&] { return open; });
    }
};

class CalendarCatalogTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(platform::CalendarAccessRecord::record(true));
        folder = testing_support::makeTemporaryFolder("catalog");
        EventStore::overrideCalendarPaths(std::vector { folder });
    }
    // The override is static and would otherwise carry over into tests that come later.
    void TearDown() override { EventStore::overrideCalendarPaths(std::nullopt); }

    static std::vector<std::string> weekOf(const CalendarCatalog& catalog)
    {
        std::vector<std::shared_ptr<platform::Event>> events;
        // Without a snapshot the list stays empty, so callers taking its front must know that a
        // reading has finished.
        if (auto snapshot = catalog.snapshot()) {
            EventStore store;
            snapshot->collectEvents(store.predicateForEventsWithStartDate(at(2017, 3, 7), at(2017, 3, 14), {}), events);
        }
        return describe(events);
    }
    static bool readingEnds(const CalendarCatalog& catalog)
    {
        return testing_support::waitUntil([&] { return !catalog.isReading(); });
    }

    std::string folder;
};

TEST_F(CalendarCatalogTest, AFetchAnswersAtOnceAndTheStoreSaysWhenItHasRead)
{
    testing_support::writeFile(folder + "/a.ics", oneEvent("Read in the background"));
    int announced = 0;
    platform::NotificationCenter::defaultCenter().addObserver(&announced, platform::EventStoreChangedNotification,
        std::nullopt, [&](const platform::Notification&) { ++announced; });

    EXPECT_TRUE(fetchKnown(at(2017, 3, 7), at(2017, 3, 14)).empty()) << "the first fetch does not wait for the files";
    ASSERT_TRUE(testing_support::waitUntil([&] { return announced > 0; }));
    EXPECT_THAT(
        describe(fetchKnown(at(2017, 3, 7), at(2017, 3, 14))), ElementsAre("2017-03-08 10:00 Read in the background"));
    // The observer holds a reference to a local counter and must be gone from the shared centre
    // before the counter is.
    platform::NotificationCenter::defaultCenter().removeObserver(&announced);
}

TEST_F(CalendarCatalogTest, APathThatDoesNotAnswerKeepsItsLastEventsWithOneLine)
{
    // Shared with the scan function, so the gate lives as long as a scan that may still be waiting
    // in it.
    auto gate = std::make_shared<Gate>();
    CalendarCatalog::Options options;
    options.scan = [gate](const std::string& source) {
        // Waits before touching the folder, so a scan held here reads what the files contain once
        // the gate opens.
        gate->pass();
        return platform::CalendarFolderScanner::scan(source);
    };
    // Short, so the silence is reported soon after the gate closes.
    options.answerDeadline = std::chrono::milliseconds(100);
    auto catalog = std::make_shared<CalendarCatalog>(options);
    testing_support::writeFile(folder + "/a.ics", oneEvent("Before"));
    catalog->prepareFetch();
    ASSERT_TRUE(readingEnds(*catalog));
    EXPECT_THAT(weekOf(*catalog), ElementsAre("2017-03-08 10:00 Before"));

    StandardErrorFile standardError;
    // Closed before the file is rewritten; the other way round, a watch could start a scan that
    // reads the new text before the gate shuts.
    gate->set(false);
    testing_support::writeFile(folder + "/a.ics", oneEvent("After"));
    // Seen by the watch, or by this fetch where there is none.
    catalog->prepareFetch();
    const std::string line = "velmora: calendar path " + folder + " does not answer; its last events stay\n";
    ASSERT_TRUE(testing_support::waitUntil([&] { return standardError.text().find(line) != std::string::npos; }));
    // A second fetch during the silence must neither wait for the held scan nor print the line
    // again.
    catalog->prepareFetch();
    EXPECT_THAT(weekOf(*catalog), ElementsAre("2017-03-08 10:00 Before")) << "answered at once, from what is known";

    gate->set(true);
    // Taking the front is possible because the last events stay known until the new ones replace
    // them.
    ASSERT_TRUE(testing_support::waitUntil([&] { return weekOf(*catalog).front() == "2017-03-08 10:00 After"; }));
    EXPECT_EQ(standardError.text(), line) << "one line for the silence, none for the answer";
}

// A network or FUSE file system: a change made on another machine reaches no watch here.
TEST_F(CalendarCatalogTest, APathWhoseChangesNoWatchReportsIsLookedAtAgainAtEveryFetch)
{
    CalendarCatalog::Options options;
    options.scan = [](const std::string& source) {
        platform::CalendarFolderScanner::Scan scan = platform::CalendarFolderScanner::scan(source);
        // The events are really read, but the result is marked remote and names no folders. No
        // watch can then report the rewrite below, so only the next fetch can find it.
        scan.remote = true;
        scan.folders.clear();
        return scan;
    };
    auto catalog = std::make_shared<CalendarCatalog>(options);
    testing_support::writeFile(folder + "/a.ics", oneEvent("Before"));
    catalog->prepareFetch();
    ASSERT_TRUE(readingEnds(*catalog));
    EXPECT_THAT(weekOf(*catalog), ElementsAre("2017-03-08 10:00 Before"));
    testing_support::writeFile(folder + "/a.ics", oneEvent("After"));
    catalog->prepareFetch();
    ASSERT_TRUE(readingEnds(*catalog));
    EXPECT_THAT(weekOf(*catalog), ElementsAre("2017-03-08 10:00 After"));
}

} // namespace

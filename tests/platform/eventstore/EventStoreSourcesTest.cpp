// Where the event store finds its calendars and how it follows their changes: read in the background,
// parsed once per change and ahead of the next fetch, one line per fault and change, no hang on links,
// large files or sources that do not answer.
#include "EventStoreTestSupport.h"
#include <support/EventStoreFixture.h>
#include <support/FilePermissionsObeyed.h>
#include <support/TestEnvironment.h>
#include <support/Wait.h>

#include <platform/defaults/UserDefaults.h>
#include <platform/eventstore/EventStore.h>
#include <platform/eventstore/files/CalendarCatalog.h>
#include <platform/eventstore/files/CalendarFileLoader.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace event_store_test;
using platform::EventStore;
using testing::ElementsAre;

namespace {

std::string oneEvent(const std::string& title, const std::string& day = "20170308")
{
    return calendar(event(title, { "DTSTART;TZID=America/New_York:" + day + "T100000", "SUMMARY:" + title }));
}

std::size_t parses() { return platform::CalendarFileLoader::parseCount(); }

// Lets the store finish its own look at the calendars, so that it does not read a file while the test is
// still writing it (which is fine, but parses it twice).
void settle()
{
    ASSERT_TRUE(testing_support::waitUntil([] { return !EventStore::isReadingCalendars(); }));
}

// Changes are seen as they happen only with an inotify instance, which the user's other programs may all
// have taken; without one the store looks again at every fetch.
#define SKIP_WITHOUT_A_WATCH()                                                                                         \
    if (!platform::CalendarCatalog::shared()->isWatching())                                                            \
    GTEST_SKIP() << "no inotify instance to be had now: the user's other programs have taken them all"

class EventStoreSourcesTest : public testing_support::EventStoreFixture {
protected:
    void TearDown() override
    {
        EventStoreFixture::TearDown();
        platform::UserDefaults::standardUserDefaults()->removeObjectForKey("calendarPaths");
    }
    std::vector<std::string> week() { return describe(fetch(at(2017, 3, 7), at(2017, 3, 14))); }
    // A change is seen by the watch and read in the background; a fetch itself looks at no file.
    bool weekBecomes(const std::vector<std::string>& expected)
    {
        return testing_support::waitUntil(
            [&] { return describe(fetchKnown(at(2017, 3, 7), at(2017, 3, 14))) == expected; });
    }
};

TEST_F(EventStoreSourcesTest, ChangedFileIsReadAgainAndAnUnchangedOneIsNot)
{
    testing_support::writeFile(folder + "/a.ics", oneEvent("Before"));
    testing_support::writeFile(folder + "/b.ics", oneEvent("Untouched", "20170309"));
    EventStore::overrideCalendarPaths(std::vector { folder });
    const std::size_t start = parses();
    EXPECT_THAT(week(), ElementsAre("2017-03-08 10:00 Before", "2017-03-09 10:00 Untouched"));
    EXPECT_EQ(parses(), start + 2);
    week();
    EXPECT_EQ(parses(), start + 2);

    // Same length, so only the content tells.
    settle();
    testing_support::writeFile(folder + "/a.ics", oneEvent("Change"));
    EXPECT_TRUE(weekBecomes({ "2017-03-08 10:00 Change", "2017-03-09 10:00 Untouched" }));
    settle();
    EXPECT_EQ(parses(), start + 3);
}

TEST_F(EventStoreSourcesTest, ChangeIsParsedAheadOfTheNextFetch)
{
    testing_support::writeFile(folder + "/a.ics", oneEvent("Old"));
    EventStore::overrideCalendarPaths(std::vector { folder });
    week();
    settle();
    SKIP_WITHOUT_A_WATCH();
    const std::size_t before = parses();

    testing_support::writeFile(folder + "/a.ics", oneEvent("New title"));
    ASSERT_TRUE(testing_support::waitUntil([&] { return parses() == before + 1; }));
    EXPECT_THAT(week(), ElementsAre("2017-03-08 10:00 New title"));
    EXPECT_EQ(parses(), before + 1);
}

// Thousands of files, more than one watcher takes: an edit to any of them is still seen, also to one that an
// editor replaced (written beside it and renamed over it), whose new file is watched again.
TEST_F(EventStoreSourcesTest, EveryOneOfManyFilesIsWatchedAlsoAfterItIsReplaced)
{
    for (int i = 0; i < 2500; ++i)
        testing_support::writeFile(folder + "/e" + std::to_string(10000 + i) + ".ics", oneEvent("Far", "20170401"));
    const std::string last = folder + "/e12499.ics";
    testing_support::writeFile(last, oneEvent("Last"));
    EventStore::overrideCalendarPaths(std::vector { folder });
    EXPECT_THAT(week(), ElementsAre("2017-03-08 10:00 Last"));
    settle();
    SKIP_WITHOUT_A_WATCH();

    std::size_t before = parses();
    testing_support::writeFile(folder + "/replacement", oneEvent("Replaced"));
    ASSERT_EQ(::rename((folder + "/replacement").c_str(), last.c_str()), 0);
    ASSERT_TRUE(testing_support::waitUntil([&] { return parses() > before; }));
    settle();
    EXPECT_THAT(week(), ElementsAre("2017-03-08 10:00 Replaced"));

    before = parses();
    testing_support::writeFile(last, oneEvent("Edited"));
    ASSERT_TRUE(testing_support::waitUntil([&] { return parses() > before; }));
    EXPECT_THAT(week(), ElementsAre("2017-03-08 10:00 Edited"));
}

TEST_F(EventStoreSourcesTest, AddedAndRemovedFilesShowAtTheNextFetch)
{
    testing_support::writeFile(folder + "/a.ics", oneEvent("Stays"));
    testing_support::writeFile(folder + "/b.ics", oneEvent("Goes", "20170309"));
    EventStore::overrideCalendarPaths(std::vector { folder });
    EXPECT_EQ(week().size(), 2u);
    settle();

    QFile::remove(QString::fromStdString(folder + "/b.ics"));
    testing_support::writeFile(folder + "/sub/c.ics", oneEvent("Comes", "20170310"));
    EXPECT_TRUE(weekBecomes({ "2017-03-08 10:00 Stays", "2017-03-10 10:00 Comes" }));
}

TEST_F(EventStoreSourcesTest, MissingFolderIsNoFaultAndIsSeenWhenItComes)
{
    const std::string missing = folder + "/not/yet/calendars";
    EventStore::overrideCalendarPaths(std::vector { missing });
    testing::internal::CaptureStderr();
    EXPECT_TRUE(week().empty());
    EXPECT_TRUE(storeLines(testing::internal::GetCapturedStderr()).empty());

    testing_support::writeFile(missing + "/a.ics", oneEvent("Arrived"));
    EXPECT_TRUE(weekBecomes({ "2017-03-08 10:00 Arrived" }));
}

TEST_F(EventStoreSourcesTest, FaultyFileGetsOneLinePerChange)
{
    testing_support::writeFile(folder + "/good.ics", oneEvent("Good"));
    testing_support::writeFile(folder + "/broken.ics", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nSUMMARY:cut");
    ASSERT_EQ(::symlink((folder + "/nowhere.ics").c_str(), (folder + "/dangling.ics").c_str()), 0);
    EventStore::overrideCalendarPaths(std::vector { folder });

    testing::internal::CaptureStderr();
    EXPECT_THAT(week(), ElementsAre("2017-03-08 10:00 Good"));
    week();
    week();
    settle();
    const std::size_t before = parses();
    testing_support::writeFile(folder + "/broken.ics", "still not a calendar");
    ASSERT_TRUE(testing_support::waitUntil([&] {
        fetchKnown(at(2017, 3, 7), at(2017, 3, 14));
        return parses() > before;
    }));
    EXPECT_THAT(week(), ElementsAre("2017-03-08 10:00 Good"));
    week();
    const auto lines = storeLines(testing::internal::GetCapturedStderr());

    EXPECT_THAT(lines,
        testing::UnorderedElementsAre("velmora: calendar " + folder + "/broken.ics: a damaged part skipped",
            "velmora: cannot read calendar " + folder + "/dangling.ics: No such file or directory",
            "velmora: cannot read calendar " + folder + "/broken.ics: no iCalendar data"));
}

TEST_F(EventStoreSourcesTest, LinkedFoldersAreReadOnceAndLoopsEnd)
{
    testing_support::writeFile(folder + "/calendars/sub/a.ics", oneEvent("Once"));
    ASSERT_EQ(::symlink(".", (folder + "/calendars/self").c_str()), 0);
    ASSERT_EQ(::symlink("..", (folder + "/calendars/sub/up").c_str()), 0);
    ASSERT_EQ(::symlink("sub", (folder + "/calendars/again").c_str()), 0);
    EventStore::overrideCalendarPaths(std::vector { folder + "/calendars" });
    EXPECT_THAT(week(), ElementsAre("2017-03-08 10:00 Once"));
}

TEST_F(EventStoreSourcesTest, SourcesComeFromTheStoreKeyElseTheDataFolder)
{
    const std::string home = testing_support::temporaryHome();
    testing_support::writeFile(home + "/my calendars/a.ics", oneEvent("From a listed folder"));
    testing_support::writeFile(home + "/single.ics", oneEvent("From a listed file", "20170309"));
    testing_support::writeFile(
        home + "/data/velmora/calendars/default.ics", oneEvent("From the data folder", "20170310"));

    platform::UserDefaults::standardUserDefaults()->setObject(
        std::vector<std::string> { "~/my calendars", "~/single.ics" }, "calendarPaths");
    EXPECT_THAT(week(), ElementsAre("2017-03-08 10:00 From a listed folder", "2017-03-09 10:00 From a listed file"));

    platform::UserDefaults::standardUserDefaults()->removeObjectForKey("calendarPaths");
    EXPECT_THAT(week(), ElementsAre("2017-03-10 10:00 From the data folder"));
}

TEST_F(EventStoreSourcesTest, HugeFileIsRefusedWithOneLine)
{
    testing_support::writeFile(folder + "/good.ics", oneEvent("Good"));
    const std::string huge = folder + "/huge.ics";
    testing_support::writeFile(huge, "BEGIN:VCALENDAR\r\n");
    ASSERT_EQ(::truncate(huge.c_str(), 100 * 1024 * 1024), 0);
    EventStore::overrideCalendarPaths(std::vector { folder });
    testing::internal::CaptureStderr();
    EXPECT_THAT(week(), ElementsAre("2017-03-08 10:00 Good"));
    // Another file's change makes the store look at the folder again; the large one has not changed.
    settle();
    testing_support::writeFile(folder + "/good.ics", oneEvent("Better"));
    EXPECT_TRUE(weekBecomes({ "2017-03-08 10:00 Better" }));
    EXPECT_THAT(storeLines(testing::internal::GetCapturedStderr()),
        ElementsAre("velmora: cannot read calendar " + huge + ": larger than 64 MiB"));
}

// Qt's file watcher said twice on its own that it could not watch such a file; the store's one line is all.
TEST_F(EventStoreSourcesTest, AnUnreadableCalendarGetsOneLineAndNoWatchersNoise)
{
    const std::string path = folder + "/closed.ics";
    testing_support::writeFile(path, oneEvent("Closed"));
    testing_support::writeFile(folder + "/open.ics", oneEvent("Open", "20170309"));
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    // The store's readers, started from here, obey the mode too.
    testing_support::FilePermissionsObeyed obeyed;
    EventStore::overrideCalendarPaths(std::vector { folder });
    testing::internal::CaptureStderr();
    EXPECT_THAT(week(), ElementsAre("2017-03-09 10:00 Open"));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_THAT(storeLines(said), ElementsAre("velmora: cannot read calendar " + path + ": Permission denied"));
    EXPECT_EQ(said.find("inotify"), std::string::npos) << said;
}

TEST_F(EventStoreSourcesTest, AFifoNamedAsACalendarGetsOneLine)
{
    const std::string fifo = folder + "/pipe.ics";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    testing_support::writeFile(folder + "/open.ics", oneEvent("Open"));
    EventStore::overrideCalendarPaths(std::vector { fifo, folder + "/open.ics" });
    testing::internal::CaptureStderr();
    EXPECT_THAT(week(), ElementsAre("2017-03-08 10:00 Open"));
    week();
    EXPECT_THAT(storeLines(testing::internal::GetCapturedStderr()),
        ElementsAre("velmora: cannot read calendar " + fifo + ": not a regular file"));
}

} // namespace

// The calendar-access record: what it holds, how it is written, what a damaged one means.
#include <support/TestEnvironment.h>

#include <platform/eventstore/EventStore.h>
#include <platform/eventstore/qt/CalendarAccessRecord.h>

#include <QDir>
#include <QFile>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::AuthorizationStatus;
using platform::CalendarAccessRecord;
using platform::EventStore;

namespace {

// Checks the calendar-access record as a file on disk: its place, text and modes, the status its
// contents stand for and how often it is opened. record() returns an optional failure, so an empty
// result means that the answer was written. The config folder is removed before each test, so
// folder and file are made anew by the test itself. modeOf() gives 0 for a path that cannot be
// examined, which matches none of the expected modes.
mode_t modeOf(const std::string& path)
{
    struct stat status { };
    // The mask drops the file type and keeps the permission, setuid, setgid and sticky bits:
    // 0100600 for a private regular file becomes 0600.
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

class CalendarAccessRecordTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The whole folder goes, not just the record, because its mode is checked too and one left
        // from before would bring its old mode along.
        QDir(QString::fromStdString(testing_support::temporaryHome() + "/config/velmora")).removeRecursively();
    }
};

TEST_F(CalendarAccessRecordTest, LivesInTheConfigFolder)
{
    EXPECT_EQ(CalendarAccessRecord::path(), testing_support::temporaryHome() + "/config/velmora/calendar-access");
}

TEST_F(CalendarAccessRecordTest, NoRecordIsNotDetermined)
{
    EXPECT_EQ(
        EventStore::authorizationStatusForEntityType(platform::EntityType::Event), AuthorizationStatus::NotDetermined);
}

// The modes do not come from the user's umask, however open it is.
TEST_F(CalendarAccessRecordTest, TheRecordIsPrivateUnderAnOpenUmask)
{
    // With a umask of 0 no permission bit is taken away, so the private modes must come from the
    // code that writes. The umask belongs to the whole process and is put back before the
    // assertion, which leaves the test when it fails.
    const mode_t saved = ::umask(0);
    const auto recorded = CalendarAccessRecord::record(true);
    ::umask(saved);
    ASSERT_FALSE(recorded);
    EXPECT_EQ(modeOf(CalendarAccessRecord::path()), 0600u);
    EXPECT_EQ(modeOf(testing_support::temporaryHome() + "/config/velmora"), 0700u);
}

TEST_F(CalendarAccessRecordTest, AnswersAreKeptPrivatelyAndReadBack)
{
    ASSERT_FALSE(CalendarAccessRecord::record(true));
    EXPECT_EQ(
        EventStore::authorizationStatusForEntityType(platform::EntityType::Event), AuthorizationStatus::Authorized);
    EXPECT_EQ(testing_support::readFile(CalendarAccessRecord::path()), "granted\n");
    EXPECT_EQ(modeOf(CalendarAccessRecord::path()), 0600u);
    EXPECT_EQ(modeOf(testing_support::temporaryHome() + "/config/velmora"), 0700u);

    ASSERT_FALSE(CalendarAccessRecord::record(false));
    EXPECT_EQ(EventStore::authorizationStatusForEntityType(platform::EntityType::Event), AuthorizationStatus::Denied);
    // Replaced in one step: no temporary file is left beside it.
    EXPECT_EQ(QDir(QString::fromStdString(testing_support::temporaryHome() + "/config/velmora")).entryList(QDir::Files),
        QStringList { "calendar-access" });
}

TEST_F(CalendarAccessRecordTest, RecordWrittenByHandIsRead)
{
    testing_support::writeFile(CalendarAccessRecord::path(), "denied");
    EXPECT_EQ(CalendarAccessRecord::status(), AuthorizationStatus::Denied);
    // Blanks, a carriage return and a newline around the word are ignored, so this reads as
    // "granted".
    testing_support::writeFile(CalendarAccessRecord::path(), "  granted \r\n");
    EXPECT_EQ(CalendarAccessRecord::status(), AuthorizationStatus::Authorized);
}

TEST_F(CalendarAccessRecordTest, DamagedRecordAsksAgainAndSaysSoOncePerChange)
{
    testing_support::writeFile(CalendarAccessRecord::path(), "maybe");
    testing::internal::CaptureStderr();
    EXPECT_EQ(CalendarAccessRecord::status(), AuthorizationStatus::NotDetermined);
    EXPECT_EQ(CalendarAccessRecord::status(), AuthorizationStatus::NotDetermined);
    // As long as "maybe", five bytes, so the size alone does not show the change. It also shows
    // that the beginning of a valid word is not accepted.
    testing_support::writeFile(CalendarAccessRecord::path(), "grant");
    EXPECT_EQ(CalendarAccessRecord::status(), AuthorizationStatus::NotDetermined);
    const std::string captured = testing::internal::GetCapturedStderr();
    const std::string line = "velmora: calendar access record " + CalendarAccessRecord::path()
        + " holds neither \"granted\" nor \"denied\"; access will be asked for again\n";
    // Three questions give two lines: one for "maybe", none for asking again about the same
    // contents, one for "grant".
    EXPECT_EQ(captured, line + line);
}

// Counts the opens of the files of a folder, as the kernel reports them.
class OpenCounter {
public:
    // The folder is watched, not the file: a watch on a file stays with its inode and would miss
    // the file that replaces it.
    explicit OpenCounter(const std::string& folder)
        : descriptor_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        ::inotify_add_watch(descriptor_, folder.c_str(), IN_OPEN);
    }
    ~OpenCounter() { ::close(descriptor_); }
    bool counts() const { return descriptor_ >= 0; }
    // The opens since the last call; the kernel queues each before the open returns, and merges it with an
    // unread one just like it.
    int opens()
    {
        // Aligned for the events that the kernel writes into it, since the bytes are read through
        // an inotify_event pointer.
        alignas(inotify_event) char buffer[4096];
        int count = 0;
        // Reads until the queue is empty. The descriptor is non-blocking, so the last read fails
        // and ends the loop where a blocking one would wait for the next event.
        for (ssize_t length; (length = ::read(descriptor_, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                // Only an event for a file inside the folder carries a name; opening the folder
                // itself gives a length of 0 and is not counted.
                count += (event->mask & IN_OPEN) && event->len > 0;
                // The length covers the name with its padding. "calendar-access" and its
                // terminator take 16 bytes after a 16-byte header, so the next event starts 32
                // bytes on.
                at += sizeof(inotify_event) + event->len;
            }
        }
        return count;
    }

private:
    int descriptor_;
};

// An events list asks for the status several times, and every opening builds one: the file is read only when
// it has changed.
TEST_F(CalendarAccessRecordTest, TheRecordIsReadOncePerChangeOfItsFile)
{
    // Writing a record first makes the folder, without which there would be nothing to watch.
    ASSERT_FALSE(CalendarAccessRecord::record(false));
    OpenCounter counter(testing_support::temporaryHome() + "/config/velmora");
    ASSERT_TRUE(counter.counts()) << "no inotify instance to count the opens with: " << std::strerror(errno);
    struct Step {
        std::function<void()> change;
        AuthorizationStatus status;
    };
    // Each step turns the answer around, so a stale status cannot pass. "denied  " has two
    // trailing blanks to be eight bytes long like "granted\n", so this change keeps the size of
    // the file.
    const Step steps[] = {
        { [] { CalendarAccessRecord::record(true); }, AuthorizationStatus::Authorized },
        { [] { testing_support::writeFile(CalendarAccessRecord::path(), "denied  "); }, AuthorizationStatus::Denied },
        { [] { CalendarAccessRecord::record(true); }, AuthorizationStatus::Authorized },
    };
    for (const Step& step : steps) {
        step.change();
        // Throws away the opens made by the change itself, leaving only those of the questions to
        // be counted.
        counter.opens();
        int opens = 0;
        for (int ask = 0; ask < 3; ++ask) {
            EXPECT_EQ(EventStore::authorizationStatusForEntityType(platform::EntityType::Event), step.status);
            // Collected after each question, because identical unread events are merged and three
            // opens could otherwise count as one.
            opens += counter.opens();
        }
        // The first question after a change reads the file; the other two are answered from
        // memory.
        EXPECT_EQ(opens, 1);
    }
    // A removed record is no record, without a read.
    QFile::remove(QString::fromStdString(CalendarAccessRecord::path()));
    EXPECT_EQ(CalendarAccessRecord::status(), AuthorizationStatus::NotDetermined);
    EXPECT_EQ(counter.opens(), 0);
}

TEST_F(CalendarAccessRecordTest, FolderThatCannotBeMadeIsReported)
{
    // A file where the folder should be.
    testing_support::writeFile(testing_support::temporaryHome() + "/config/velmora", "in the way");
    testing::internal::CaptureStderr();
    // The failure is reported twice, as the returned text and as a line on standard error.
    const std::optional<std::string> failure = CalendarAccessRecord::record(true);
    const std::string captured = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(failure);
    EXPECT_THAT(captured, testing::StartsWith("velmora: cannot record the calendar access answer in "));
    // An answer that could not be written does not count as given.
    EXPECT_EQ(CalendarAccessRecord::status(), AuthorizationStatus::NotDetermined);
    // SetUp removes only a folder of this name; a plain file would stay and block the tests that
    // follow.
    QFile::remove(QString::fromStdString(testing_support::temporaryHome() + "/config/velmora"));
}

} // namespace

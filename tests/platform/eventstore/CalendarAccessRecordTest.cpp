// The calendar-access record: what it holds, how it is written, what a damaged one means.
#include <support/TestEnvironment.h>

#include <platform/eventstore/EventStore.h>
#include <platform/eventstore/qt/CalendarAccessRecord.h>

#include <QDir>
#include <QFile>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::AuthorizationStatus;
using platform::CalendarAccessRecord;
using platform::EventStore;

namespace {

mode_t modeOf(const std::string& path)
{
    struct stat status { };
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

class CalendarAccessRecordTest : public testing::Test {
protected:
    void SetUp() override
    {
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
    testing_support::writeFile(CalendarAccessRecord::path(), "  granted \r\n");
    EXPECT_EQ(CalendarAccessRecord::status(), AuthorizationStatus::Authorized);
}

TEST_F(CalendarAccessRecordTest, DamagedRecordAsksAgainAndSaysSoOncePerChange)
{
    testing_support::writeFile(CalendarAccessRecord::path(), "maybe");
    testing::internal::CaptureStderr();
    EXPECT_EQ(CalendarAccessRecord::status(), AuthorizationStatus::NotDetermined);
    EXPECT_EQ(CalendarAccessRecord::status(), AuthorizationStatus::NotDetermined);
    testing_support::writeFile(CalendarAccessRecord::path(), "grant");
    EXPECT_EQ(CalendarAccessRecord::status(), AuthorizationStatus::NotDetermined);
    const std::string captured = testing::internal::GetCapturedStderr();
    const std::string line = "velmora: calendar access record " + CalendarAccessRecord::path()
        + " holds neither \"granted\" nor \"denied\"; access will be asked for again\n";
    EXPECT_EQ(captured, line + line);
}

TEST_F(CalendarAccessRecordTest, FolderThatCannotBeMadeIsReported)
{
    // A file where the folder should be.
    testing_support::writeFile(testing_support::temporaryHome() + "/config/velmora", "in the way");
    testing::internal::CaptureStderr();
    const std::optional<std::string> failure = CalendarAccessRecord::record(true);
    const std::string captured = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(failure);
    EXPECT_THAT(captured, testing::StartsWith("velmora: cannot record the calendar access answer in "));
    EXPECT_EQ(CalendarAccessRecord::status(), AuthorizationStatus::NotDetermined);
    QFile::remove(QString::fromStdString(testing_support::temporaryHome() + "/config/velmora"));
}

} // namespace

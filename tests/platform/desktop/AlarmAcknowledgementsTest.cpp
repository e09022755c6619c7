// The record of shown alarms is Velmora's own file: whatever else is found in its place is kept, never written.
#include <platform/desktop/AlarmAcknowledgements.h>

#include <support/TestEnvironment.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

using platform::AlarmAcknowledgements;
using platform::Date;
using testing_support::readFile;
using testing_support::writeFile;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> asideIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("alarms.json.corrupt-"))
            names.push_back(entry.path().string());
    }
    return names;
}

TEST(AlarmAcknowledgements, ALinkOrAnUnreadableRecordIsMovedAsideAndNeverWrittenThrough)
{
    const std::string home = testing_support::makeTemporaryFolder("link-home");
    const std::string state = home + "/state/velmora";
    writeFile(home + "/notes.txt", "my notes\n");
    writeFile(state + "/other.txt", "{\"alarms\":{}}");
    fs::create_directories(state);
    const struct {
        const char* name;
        std::string target;
    } cases[] = {
        // Not a record: moved aside, a link as a link.
        { "link to the user's notes", home + "/notes.txt" },
        // A record, but behind a link: the link is replaced by the file.
        { "link to a record", state + "/other.txt" },
    };
    for (const auto& each : cases) {
        const std::string record = state + "/alarms.json";
        fs::remove(record);
        fs::create_symlink(each.target, record);
        {
            AlarmAcknowledgements acknowledgements(record);
            acknowledgements.acknowledge({ { "event|1|S-60", Date::now() } });
        }
        EXPECT_EQ(readFile(home + "/notes.txt"), "my notes\n") << each.name;
        EXPECT_EQ(readFile(state + "/other.txt"), "{\"alarms\":{}}") << each.name;
        EXPECT_FALSE(fs::is_symlink(record)) << each.name;
        EXPECT_THAT(readFile(record), testing::HasSubstr("event|1|S-60")) << each.name;
        EXPECT_TRUE(AlarmAcknowledgements(record).isAcknowledged("event|1|S-60")) << each.name;
    }
    const std::vector<std::string> aside = asideIn(state);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fs::read_symlink(aside[0]), home + "/notes.txt");

    // A damaged record of its own is kept aside too.
    writeFile(state + "/alarms.json", "{\"alarms\": {\"cut");
    AlarmAcknowledgements damaged(state + "/alarms.json");
    EXPECT_FALSE(damaged.isAcknowledged("event|1|S-60"));
    EXPECT_EQ(asideIn(state).size(), 2u);
}

} // namespace

namespace {

// A burst of alarms on long identifiers: the record stays small enough to be read again, keeping the newest.
TEST(AlarmAcknowledgements, TheRecordStaysReadableHoweverManyAlarmsCome)
{
    const std::string record = testing_support::makeTemporaryFolder("burst") + "/alarms.json";
    const std::string uid(200, 'u');
    std::vector<std::pair<std::string, Date>> burst;
    for (int i = 0; i < 40000; ++i)
        burst.emplace_back(uid + std::to_string(i), Date(5.0e8 + i));
    {
        AlarmAcknowledgements acknowledgements(record);
        acknowledgements.acknowledge(burst);
    }
    EXPECT_LT(fs::file_size(record), 16u << 20);
    AlarmAcknowledgements again(record);
    EXPECT_TRUE(again.isAcknowledged(uid + "39999"));
    EXPECT_FALSE(again.isAcknowledged(uid + "0")) << "the one due longest ago made room";
    EXPECT_TRUE(asideIn(fs::path(record).parent_path().string()).empty());
}

} // namespace

namespace {

// A state folder that cannot be made: one line for the failure, one when it works again, none for each alarm.
TEST(AlarmAcknowledgements, AFailingWriteIsSaidOnceNotForEveryAlarm)
{
    const std::string home = testing_support::makeTemporaryFolder("unwritable");
    writeFile(home + "/state", "a file where the folder should be");
    testing::internal::CaptureStderr();
    {
        AlarmAcknowledgements acknowledgements(home + "/state/velmora/alarms.json");
        for (int i = 0; i < 20; ++i)
            acknowledgements.acknowledge({ { "event|" + std::to_string(i), Date::now() } });
    }
    std::string lines = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
    EXPECT_THAT(lines, testing::StartsWith("velmora: cannot write the alarm record " + home + "/state/velmora"));
}

} // namespace

// A writer of the settings file killed at a random moment, again and again: whatever system call of a write it
// was in, the file left behind parses and holds the old value or the new one, and nothing else is lost.
#include <platform/defaults/UserDefaults.h>
#include <platform/defaults/json/SettingsJson.h>

#include <support/TestEnvironment.h>

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using platform::SettingsJson;
using platform::UserDefaults;

// At least a thousand kills by default; VELMORA_STORE_CRASH_ITERATIONS runs more (or fewer while debugging).
int iterationCount()
{
    const char* value = std::getenv("VELMORA_STORE_CRASH_ITERATIONS");
    return value && std::atoi(value) > 0 ? std::atoi(value) : 1000;
}

std::string rawValueOf(const std::vector<SettingsJson::Member>& members, const std::string& key)
{
    for (const auto& member : members) {
        if (member.key == key)
            return member.rawValue;
    }
    return {};
}

// Keeps writing the value it does not find in the file, so that every write that completes changes it. Tells the
// parent through the pipe once its first write is done, so that the kill lands among writes at full speed, not in
// the start-up of the forked process.
[[noreturn]] void writeUntilKilled(
    const std::string& path, int readyFd, const std::string& shortValue, const std::string& longValue)
{
    UserDefaults store(path);
    auto toggle
        = [&] { store.setObject(store.stringForKey("toggle") == shortValue ? longValue : shortValue, "toggle"); };
    toggle();
    char ready = 1;
    if (write(readyFd, &ready, 1) != 1)
        _exit(1);
    while (true)
        toggle();
}

TEST(StoreCrash, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewValue)
{
    const std::string folder = testing_support::makeTemporaryFolder("crash");
    const std::string path = folder + "/settings.json";
    // A value long enough that writing it takes more than one small write, and one that is not.
    const std::string shortValue = "short";
    const std::string longValue(16 * 1024, 'x');
    const std::string kept = R"({"dateFormat": "EEE h:mm aa", "calendars": ["work", "home"],)"
                             R"( "unknown": {"nested": [1, 2.50, {"x": null}]}, "big": 123456789012345678901234567890,)"
                             R"( "toggle": "short"})";
    testing_support::writeFile(path, kept);
    auto original = *SettingsJson::parseObject(kept);

    std::random_device device;
    const unsigned seed = device();
    std::mt19937 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    // From a microsecond to twenty milliseconds, evenly on a logarithmic scale, so that short and long waits
    // are as likely.
    std::uniform_real_distribution<double> logDelay(0, std::log(20'000.0));

    int iterations = iterationCount();
    int longSeen = 0, shortSeen = 0, temporariesLeft = 0;
    for (int iteration = 0; iteration < iterations; ++iteration) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            writeUntilKilled(path, pipeFds[1], shortValue, longValue);
        }
        close(pipeFds[1]);
        char ready = 0;
        ASSERT_EQ(read(pipeFds[0], &ready, 1), 1) << "the writer did not start";
        close(pipeFds[0]);
        std::this_thread::sleep_for(std::chrono::duration<double, std::micro>(std::exp(logDelay(random))));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended before it was killed";

        QStringList entries = QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::Hidden);
        temporariesLeft += entries.size() > 1;
        std::string text = testing_support::readFile(path);
        auto members = SettingsJson::parseObject(text);
        ASSERT_TRUE(members) << "iteration " << iteration << ": " << text.substr(0, 200);
        for (const auto& member : original) {
            if (member.key != "toggle") {
                ASSERT_EQ(rawValueOf(*members, member.key), member.rawValue) << "iteration " << iteration;
            }
        }
        ASSERT_EQ(members->size(), original.size());
        struct stat info { };
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        ASSERT_EQ(info.st_mode & 07777, 0600u);

        // The store reads it as it is: nothing moved aside, nothing reported, the killed writer's leftovers gone.
        testing::internal::CaptureStderr();
        auto value = UserDefaults(path).stringForKey("toggle");
        // The store's file watch goes once the event loop would have let it: one inotify instance per iteration
        // would soon take all the user's, and other programs' watches with them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::string said = testing::internal::GetCapturedStderr();
        ASSERT_EQ(said, "") << "iteration " << iteration;
        ASSERT_TRUE(value == shortValue || value == longValue) << "iteration " << iteration;
        (value == longValue ? longSeen : shortSeen)++;
        ASSERT_EQ(
            QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::Hidden), QStringList { "settings.json" })
            << "iteration " << iteration;
    }
    std::cout << iterations << " writers killed: " << longSeen << " left the long value, " << shortSeen
              << " the short one, " << temporariesLeft << " a temporary file\n";
    // Kills that all fell before the first write, or all after a completed one, would prove little.
    EXPECT_GT(longSeen, 0);
    EXPECT_GT(shortSeen, 0);
    EXPECT_GT(temporariesLeft, 0);
}

} // namespace

// The first use of libical in a process, from several threads at once, as the first fetch parses calendars in
// parallel: libical builds its zone table then, and a zone looked up while it is being built read a growing
// array and crashed now and then. Each try runs in a fresh forked process, whose libical is untouched.
#include <platform/eventstore/ics/IcsEventSource.h>
#include <platform/eventstore/ics/IcsParseProblems.h>
#include <platform/eventstore/ics/IcsTimeZones.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* calendar = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Velmora test//EN\r\n"
                                 "BEGIN:VEVENT\r\nUID:a@velmora.test\r\nDTSTAMP:20170101T000000Z\r\n"
                                 "DTSTART;TZID=America/New_York:20170307T090000\r\nDURATION:PT1H\r\n"
                                 "SUMMARY:Standup\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

// Half the threads parse (a UTC time is libical's first need of its table); the others, a moment later, keep
// looking up zones by name, each new name a walk through the table. Exits 0 when every thread got the event
// and the zone.
[[noreturn]] void firstUseFromManyThreads(std::chrono::microseconds lookupDelay)
{
    std::atomic<bool> go { false };
    std::atomic<int> faults { 0 };
    std::vector<std::thread> threads;
    for (int i = 0; i < 16; ++i) {
        threads.emplace_back([&, i, parses = i % 2 == 0] {
            while (!go.load())
                std::this_thread::yield();
            if (parses) {
                platform::IcsParseProblems problems;
                if (!platform::IcsEventSource::parse(calendar, problems))
                    ++faults;
                return;
            }
            std::this_thread::sleep_for(lookupDelay);
            if (!platform::IcsTimeZones::builtinZoneNamed("Europe/Berlin"))
                ++faults;
            for (int name = 0; name < 100; ++name)
                platform::IcsTimeZones::builtinZoneNamed("Nowhere/" + std::to_string(i) + "-" + std::to_string(name));
        });
    }
    go = true;
    for (std::thread& thread : threads)
        thread.join();
    _exit(faults.load() == 0 ? 0 : 1);
}

TEST(IcsTimeZonesTest, FirstUseFromManyThreadsAtOnceIsSafe)
{
    int crashes = 0;
    int faults = 0;
    // Where the lookups meet the table's building varies with the machine and the try; without the one-time
    // set-up about one try in twenty crashed.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            firstUseFromManyThreads(std::chrono::microseconds(attempt % 20 * 10));
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (WIFSIGNALED(status))
            ++crashes;
        else if (WEXITSTATUS(status) != 0)
            ++faults;
    }
    EXPECT_EQ(crashes, 0);
    EXPECT_EQ(faults, 0);
}

} // namespace

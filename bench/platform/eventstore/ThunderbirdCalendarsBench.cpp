// The benchmarks' 10,000 events (5 calendars, 2 % recurring with exceptions) as Thunderbird stores them, in a
// profile that a headless Thunderbird makes once (about half a minute): a whole reading of the profile, as each
// change that Thunderbird writes brings (the databases' copy, their rows, the events' text and its parse, on
// the thread pool; wall time), beside the parse of the same events from their files.
#include <common/CalendarDataSet.h>

#include <support/TemporaryHome.h>

#include <platform/eventstore/EventStore.h>
#include <platform/eventstore/files/CalendarFolderScanner.h>
#include <platform/eventstore/index/CalendarSnapshot.h>
#include <platform/eventstore/qt/CalendarAccessRecord.h>
#include <platform/eventstore/thunderbird/ThunderbirdCalendarSource.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

// 2017-03-07, the day the calendars are written around.
constexpr std::int64_t referenceDay = 17232;
std::string setFolder;

void readProfile(benchmark::State& state)
{
    std::size_t calendars = 0;
    for (auto _ : state) {
        auto source = std::make_shared<platform::ThunderbirdCalendarSource>();
        platform::EventStore::addCalendarSource(source);
        platform::EventStore().calendarsForEntityType(platform::EntityType::Event);
        while (source->isReading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        calendars = platform::EventStore().calendarsForEntityType(platform::EntityType::Event).size();
        platform::EventStore::removeCalendarSource(source);
    }
    state.counters["calendars"] = static_cast<double>(calendars);
}
BENCHMARK(readProfile)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void parseSameEventsFromFiles(benchmark::State& state)
{
    const platform::CalendarFolderScanner::Scan scan = platform::CalendarFolderScanner::scan(setFolder);
    for (auto _ : state) {
        auto snapshot = platform::CalendarSnapshot::build(scan, nullptr, {});
        benchmark::DoNotOptimize(snapshot);
    }
}
BENCHMARK(parseSameEventsFromFiles)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The profile of the set's calendars, made by Thunderbird; false (with a line) when it cannot be.
bool makeProfile(const std::string& home)
{
    if (QStandardPaths::findExecutable("thunderbird").isEmpty()) {
        std::fprintf(stderr, "ThunderbirdCalendarsBench: thunderbird is not installed\n");
        return false;
    }
    CalendarDataSet::write(setFolder, referenceDay);
    std::string calendars;
    for (const auto& entry : std::filesystem::directory_iterator(setFolder)) {
        if (entry.is_directory())
            calendars += std::string(calendars.empty() ? "[" : ", ") + "{\"name\": \""
                + entry.path().filename().string() + "\", \"ics\": \"" + entry.path().string() + "\"}";
    }
    const std::string root = home + "/.thunderbird";
    std::filesystem::create_directories(root);
    std::ofstream(root + "/profiles.ini") << "[Install1]\nDefault=bench.default\n";
    const char* source = std::getenv("VELMORA_SOURCE_DIR");
    QProcess maker;
    maker.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    maker.start("python3",
        { QString::fromStdString(
              std::string(source ? source : ".") + "/tests/platform/eventstore/thunderbird/thunderbird-profile.py"),
            QString::fromStdString(root + "/bench.default"), QString::fromStdString(calendars + "]") });
    return maker.waitForFinished(-1) && maker.exitCode() == 0;
}

} // namespace

int main(int argc, char** argv)
{
    testing_support::TemporaryHome home(
        QDir::tempPath() + "/velmora-bench-XXXXXX", testing_support::TemporaryHome::Environment::Fixed);
    setFolder = home.path() + "/calendars";
    QCoreApplication application(argc, argv);
    platform::CalendarAccessRecord::record(true);
    platform::EventStore::overrideCalendarPaths(std::vector<std::string> {});
    if (!makeProfile(home.path()))
        return 0;

    benchmark::AddCustomContext("cores", std::to_string(std::thread::hardware_concurrency()));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The event store over the benchmarks' calendars (5 calendars in the vdir layout, 2 % of the events recurring
// with exceptions) of 1,000, 10,000, 100,000 and 1,000,000 events, each benchmark's argument (the unchanged
// files' check up to 100,000): a week's fetch with the
// files unchanged (what each opening of the menu costs), a week five years after the data begins, a look at
// unchanged files (what a calendar on a network file system costs at each opening, in the background),
// reading and parsing the whole set from cold (wall and CPU of all threads), and the heap the read set keeps.
#include <common/CalendarDataSet.h>

#include <support/TemporaryHome.h>

#include <platform/eventstore/EventStore.h>
#include <platform/eventstore/files/CalendarFolderScanner.h>
#include <platform/eventstore/index/CalendarSnapshot.h>
#include <platform/eventstore/qt/CalendarAccessRecord.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

// 2017-03-07, the day the calendars are written around; they begin about 180 days before it.
constexpr std::int64_t referenceDay = 17232;
constexpr std::int64_t firstDay = referenceDay - 180;
std::string homePath;

// The set of that many events, written at its first use.
std::string dataFolder(std::int64_t events)
{
    const std::string folder = homePath + "/calendars-" + std::to_string(events);
    if (!std::filesystem::exists(folder))
        CalendarDataSet::write(folder, referenceDay, { static_cast<int>(events), 5 });
    return folder;
}

platform::Date newYork(std::int64_t day, int hour)
{
    const QDateTime time(QDate(1970, 1, 1).addDays(day), QTime(hour, 0), QTimeZone("America/New_York"));
    return platform::Date(static_cast<double>(time.toSecsSinceEpoch()) - platform::Date::referenceDateSince1970);
}

// From 10:00 on a day to the start of the seventh day after it, as the menu asks.
platform::EventPredicate weekFrom(std::int64_t day)
{
    return platform::EventStore().predicateForEventsWithStartDate(newYork(day, 10), newYork(day + 7, 0), std::nullopt);
}

// The store with the set read, as it is between two openings.
void useSet(std::int64_t events)
{
    platform::EventStore::overrideCalendarPaths(std::vector { dataFolder(events) });
    platform::EventStore().eventsMatchingPredicate(weekFrom(referenceDay));
    platform::EventStore::waitUntilCalendarsAreRead();
}

void fetchWeek(benchmark::State& state, std::int64_t day)
{
    useSet(state.range(0));
    platform::EventStore store;
    const platform::EventPredicate predicate = weekFrom(day);
    store.eventsMatchingPredicate(predicate);
    std::size_t found = 0;
    for (auto _ : state) {
        std::vector<std::shared_ptr<platform::Event>> events = store.eventsMatchingPredicate(predicate);
        found = events.size();
        benchmark::DoNotOptimize(events);
    }
    state.counters["occurrences"] = static_cast<double>(found);
}

void fetchWeekUnchanged(benchmark::State& state) { fetchWeek(state, referenceDay); }
BENCHMARK(fetchWeekUnchanged)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

void fetchWeekFiveYearsOn(benchmark::State& state) { fetchWeek(state, firstDay + 5 * 365); }
BENCHMARK(fetchWeekFiveYearsOn)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// The folders scanned and each file's stamp compared with the last reading's; nothing is parsed.
void checkUnchangedFiles(benchmark::State& state)
{
    const std::string folder = dataFolder(state.range(0));
    const auto first = platform::CalendarSnapshot::build(platform::CalendarFolderScanner::scan(folder), nullptr, {});
    for (auto _ : state) {
        const platform::CalendarFolderScanner::Scan scan = platform::CalendarFolderScanner::scan(folder);
        auto snapshot = platform::CalendarSnapshot::build(scan, first, {});
        benchmark::DoNotOptimize(snapshot);
    }
}
BENCHMARK(checkUnchangedFiles)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void parseWholeSetCold(benchmark::State& state)
{
    const platform::CalendarFolderScanner::Scan scan
        = platform::CalendarFolderScanner::scan(dataFolder(state.range(0)));
    for (auto _ : state) {
        auto snapshot = platform::CalendarSnapshot::build(scan, nullptr, {});
        benchmark::DoNotOptimize(snapshot);
    }
}
BENCHMARK(parseWholeSetCold)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The allocator's bytes in use: its arenas' and the blocks large enough to have a mapping of their own (the
// snapshot's big arrays at a million events).
std::size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The heap a read set keeps, per event: what its snapshot holds once the parse's own memory is freed.
void heapPerEvent(benchmark::State& state)
{
    const platform::CalendarFolderScanner::Scan scan
        = platform::CalendarFolderScanner::scan(dataFolder(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        auto snapshot = platform::CalendarSnapshot::build(scan, nullptr, {});
        bytes = heapInUse() - before;
        benchmark::DoNotOptimize(snapshot);
    }
    state.counters["bytes_per_event"] = static_cast<double>(bytes) / static_cast<double>(state.range(0));
}
BENCHMARK(heapPerEvent)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    testing_support::TemporaryHome home(
        QDir::tempPath() + "/velmora-bench-XXXXXX", testing_support::TemporaryHome::Environment::Fixed);
    homePath = home.path();
    QCoreApplication application(argc, argv);
    platform::CalendarAccessRecord::record(true);

    benchmark::AddCustomContext("cores", std::to_string(std::thread::hardware_concurrency()));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

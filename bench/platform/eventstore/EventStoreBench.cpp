// The event store over 5 calendars of 10,000 events (200 recurring with exceptions) in the vdir layout:
// a week's fetch with the files unchanged (what each opening of the menu costs), a fetch of a distant
// week, the same fetch when the files must be checked because nothing watches them, and parsing the whole
// set from cold.
#include <common/CalendarDataSet.h>

#include <platform/eventstore/EventStore.h>
#include <platform/eventstore/files/CalendarFolderScanner.h>
#include <platform/eventstore/files/CalendarSnapshot.h>
#include <platform/eventstore/ics/IcsTimeZones.h>
#include <platform/eventstore/ics/IcsWindow.h>
#include <platform/eventstore/qt/CalendarAccessRecord.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <malloc.h>
#include <thread>

namespace {

// 2017-03-07, the day the calendars are written around.
constexpr std::int64_t referenceDay = 17232;
std::string dataFolder;

platform::Date newYork(std::int64_t day, int hour)
{
    const QDateTime time(QDate(1970, 1, 1).addDays(day), QTime(hour, 0), QTimeZone("America/New_York"));
    return platform::Date(static_cast<double>(time.toSecsSinceEpoch()) - platform::Date::referenceDateSince1970);
}

// From 10:00 on the reference day to the start of the seventh day after it, as the menu asks.
platform::EventPredicate week(const platform::EventStore& store)
{
    return store.predicateForEventsWithStartDate(newYork(referenceDay, 10), newYork(referenceDay + 7, 0), std::nullopt);
}

void fetchWeekUnchanged(benchmark::State& state)
{
    platform::EventStore store;
    const platform::EventPredicate predicate = week(store);
    std::size_t found = 0;
    for (auto _ : state) {
        std::vector<std::shared_ptr<platform::Event>> events = store.eventsMatchingPredicate(predicate);
        found = events.size();
        benchmark::DoNotOptimize(events);
    }
    state.counters["events"] = static_cast<double>(found);
}
BENCHMARK(fetchWeekUnchanged)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// A week far from the last one asked for (after a long sleep, say): every recurring event is expanded
// again for the new span.
void fetchDistantWeek(benchmark::State& state)
{
    platform::EventStore store;
    std::int64_t day = referenceDay - 150;
    for (auto _ : state) {
        day += 40;
        if (day > referenceDay + 150)
            day = referenceDay - 150;
        auto events = store.eventsMatchingPredicate(
            store.predicateForEventsWithStartDate(newYork(day, 10), newYork(day + 7, 0), std::nullopt));
        benchmark::DoNotOptimize(events);
    }
}
BENCHMARK(fetchDistantWeek)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// Without a watch (calendars on a network file system) every opening has the folders scanned and each
// file's stamp compared in the background; nothing is parsed.
void checkUnchangedFiles(benchmark::State& state)
{
    const auto first
        = platform::CalendarSnapshot::build(platform::CalendarFolderScanner::scan(dataFolder), nullptr, {});
    for (auto _ : state) {
        const platform::CalendarFolderScanner::Scan scan = platform::CalendarFolderScanner::scan(dataFolder);
        auto snapshot = platform::CalendarSnapshot::build(scan, first.get(), {});
        benchmark::DoNotOptimize(snapshot);
    }
}
BENCHMARK(checkUnchangedFiles)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

void parseWholeSetCold(benchmark::State& state)
{
    const platform::CalendarFolderScanner::Scan scan = platform::CalendarFolderScanner::scan(dataFolder);
    for (auto _ : state) {
        auto snapshot = platform::CalendarSnapshot::build(scan, nullptr, {});
        benchmark::DoNotOptimize(snapshot);
    }
}
BENCHMARK(parseWholeSetCold)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// The heap that the set's calendars hold once read: what a snapshot keeps, per event.
void heapPerEvent(benchmark::State& state)
{
    const platform::CalendarFolderScanner::Scan scan = platform::CalendarFolderScanner::scan(dataFolder);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        auto snapshot = platform::CalendarSnapshot::build(scan, nullptr, {});
        bytes = mallinfo2().uordblks - before;
        benchmark::DoNotOptimize(snapshot);
    }
    state.counters["bytes_per_event"] = static_cast<double>(bytes) / CalendarDataSet::eventCount;
}
BENCHMARK(heapPerEvent)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    const std::string homePath = home.path().toStdString();
    setenv("HOME", homePath.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (homePath + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (homePath + "/data").c_str(), 1);
    setenv("TZ", "America/New_York", 1);
    QCoreApplication application(argc, argv);

    dataFolder = homePath + "/calendars";
    CalendarDataSet::write(dataFolder, referenceDay);
    platform::CalendarAccessRecord::record(true);
    platform::EventStore::overrideCalendarPaths(std::vector { dataFolder });
    // The first fetch has everything read and watched in the background.
    platform::EventStore store;
    store.eventsMatchingPredicate(week(store));
    platform::EventStore::waitUntilCalendarsAreRead();
    benchmark::AddCustomContext("cores", std::to_string(std::thread::hardware_concurrency()));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

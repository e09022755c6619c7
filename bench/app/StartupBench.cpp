// From exec to the first label on the bus, and the resident memory of an idle velmora, measured with the
// real executable on the session bus; the first label also with calendar access granted and the benchmarks'
// calendars of 0 or 100,000 events, with Evolution Data Server on the bus with a calendar, and with a
// subscribed address whose server never answers; the memory (RSS, PSS and USS) also once calendars of 0 to
// 1,000,000 events have been read. Run it inside a private bus and display:
//   VELMORA_BIN=build/bench/src/velmora dbus-run-session -- xvfb-run -a build/bench/bench/StartupBench
#ifdef VELMORA_HAVE_EDS
#include <support/EdsTestServer.h>
#endif
#include <common/CalendarDataSet.h>
#include <support/StatusNotifierItemProbe.h>
#include <support/TestWatcher.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <map>

namespace {

struct Launched {
    QTemporaryDir home;
    QProcess process;
    double secondsToLabel = -1;
};

// Calendars beside the files: access granted, and a subscription whose server takes the connection and
// never answers; or the benchmarks' calendars in a folder.
struct Sources {
    QTcpServer silentServer;
    bool subscribed = true;
    QString calendars;
};

// 2017-03-07, the day the calendars are written around.
constexpr std::int64_t referenceDay = 17232;
QTemporaryDir calendarsHome;

// The set of that many events, written at its first use.
QString calendarsOf(int events)
{
    const QString folder = calendarsHome.path() + "/calendars-" + QString::number(events);
    if (!QFileInfo::exists(folder)) {
        QDir().mkpath(folder);
        if (events > 0)
            CalendarDataSet::write(folder.toStdString(), referenceDay, { events, 5 });
    }
    return folder;
}

void writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
}

void launch(Launched& run, testing_support::TestWatcher& watcher, testing_support::BusClient& client,
    const Sources* sources = nullptr)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", run.home.path() + "/config");
    environment.insert("XDG_DATA_HOME", run.home.path() + "/data");
    environment.insert("XDG_CACHE_HOME", run.home.path() + "/cache");
    QDir().mkpath(run.home.path() + "/config/velmora");
    writeFile(run.home.path() + "/config/velmora/calendar-access", sources ? "granted" : "denied");
    if (sources && sources->subscribed) {
        writeFile(run.home.path() + "/config/velmora/settings.json",
            "{\"calendarURLs\": [\"http://127.0.0.1:" + QByteArray::number(sources->silentServer.serverPort())
                + "/never.ics\"]}");
    } else if (sources && !sources->calendars.isEmpty()) {
        writeFile(run.home.path() + "/config/velmora/settings.json",
            "{\"calendarPaths\": [\"" + sources->calendars.toUtf8() + "\"]}");
    }
    run.process.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    run.process.start(qEnvironmentVariable("VELMORA_BIN"), {});
    while (watcher.registrations().empty() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    if (watcher.registrations().empty())
        return;
    const auto& registration = watcher.registrations().back();
    testing_support::StatusNotifierItemProbe probe(client, registration.service, registration.path);
    while (probe.label().isEmpty() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    run.secondsToLabel = clock.nsecsElapsed() / 1e9;
}

void stop(Launched& run)
{
    run.process.terminate();
    if (!run.process.waitForFinished(5000))
        run.process.kill();
}

// What the process holds in memory, from /proc/PID/smaps_rollup: resident (RSS), its proportional share of
// pages it shares with other processes (PSS), and its private pages that no other process can share (USS).
struct Memory {
    double rss = -1, pss = -1, uss = -1;
};

Memory memoryOf(qint64 pid)
{
    QFile rollup(QString("/proc/%1/smaps_rollup").arg(pid));
    if (!rollup.open(QIODevice::ReadOnly))
        return {};
    std::map<QByteArray, double> kib;
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 2 && fields[0].endsWith(':'))
            kib[fields[0].chopped(1)] = fields[1].toDouble();
    }
    return { kib["Rss"] / 1024, kib["Pss"] / 1024, (kib["Private_Clean"] + kib["Private_Dirty"]) / 1024 };
}

void reportMemory(benchmark::State& state, const Memory& memory)
{
    state.counters["RSS_MiB"] = memory.rss;
    state.counters["PSS_MiB"] = memory.pss;
    state.counters["USS_MiB"] = memory.uss;
}

// Each iteration one launch, timed from exec to the first label.
void timeLaunches(benchmark::State& state, const char* clientName, const Sources* sources = nullptr)
{
    testing_support::BusClient client(clientName);
    for (auto _ : state) {
        testing_support::TestWatcher watcher;
        watcher.start();
        Launched run;
        launch(run, watcher, client, sources);
        if (run.secondsToLabel < 0) {
            state.SkipWithError("velmora did not show a label");
            stop(run);
            break;
        }
        state.SetIterationTime(run.secondsToLabel);
        stop(run);
        watcher.stop();
    }
}

void execToFirstLabel(benchmark::State& state) { timeLaunches(state, "startup-bench"); }
BENCHMARK(execToFirstLabel)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Calendar access granted and the benchmarks' calendars of that many events: the label does not wait for them.
void execToFirstLabelWithCalendars(benchmark::State& state)
{
    Sources sources;
    sources.subscribed = false;
    sources.calendars = calendarsOf(static_cast<int>(state.range(0)));
    timeLaunches(state, "startup-calendars-bench", &sources);
}
BENCHMARK(execToFirstLabelWithCalendars)
    ->ArgName("events")
    ->Arg(0)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The process's CPU time in clock ticks.
long cpuTicks(qint64 pid)
{
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = stat.readAll().split(')').value(1).split(' ');
    // After the command's closing parenthesis: state is field 3, utime 14 and stime 15.
    return fields.value(12).toLong() + fields.value(13).toLong();
}

// Once the calendars have been read in the background: the process has used no CPU for a second.
void residentMemoryWithCalendars(benchmark::State& state)
{
    Sources sources;
    sources.subscribed = false;
    sources.calendars = calendarsOf(static_cast<int>(state.range(0)));
    testing_support::BusClient client("memory-calendars-bench");
    testing_support::TestWatcher watcher;
    watcher.start();
    Launched run;
    launch(run, watcher, client, &sources);
    const qint64 pid = run.process.processId();
    QElapsedTimer spent;
    spent.start();
    for (long before = -2, now = cpuTicks(pid); now != before && spent.elapsed() < 120000; now = cpuTicks(pid)) {
        before = now;
        QThread::sleep(1);
    }
    const Memory memory = memoryOf(pid);
    for (auto _ : state)
        benchmark::DoNotOptimize(memory);
    reportMemory(state, memory);
    stop(run);
}
BENCHMARK(residentMemoryWithCalendars)
    ->ArgName("events")
    ->Arg(0)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(1);

void idleResidentMemory(benchmark::State& state)
{
    testing_support::BusClient client("memory-bench");
    testing_support::TestWatcher watcher;
    watcher.start();
    Launched run;
    launch(run, watcher, client);
    QThread::sleep(3);
    const Memory memory = memoryOf(run.process.processId());
    for (auto _ : state)
        benchmark::DoNotOptimize(memory);
    reportMemory(state, memory);
    stop(run);
}
BENCHMARK(idleResidentMemory)->Iterations(1);

#ifdef VELMORA_HAVE_EDS
// The bus's Evolution Data Server, started once with a home of the benchmark's own (Velmora never starts it).
// Last: once it runs, every later launch with calendar access reads its calendars, which the memory benchmarks
// above leave out, as a session without it has none.
QTemporaryDir edsHome;
std::unique_ptr<testing_support::EdsTestServer> edsServer;

void execToFirstLabelWithEdsAndSubscriptions(benchmark::State& state)
{
    if (!edsServer) {
        for (const char* name : { "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME" })
            qputenv(name, edsHome.path().toUtf8() + "/" + name);
        edsServer = std::make_unique<testing_support::EdsTestServer>();
    }
    testing_support::EdsTestServer& eds = *edsServer;
    const bool withSources = state.range(0) != 0;
    if (!eds.ready()) {
        state.SkipWithError("needs a private session bus with Evolution Data Server (see the top of this file)");
        return;
    }
    std::vector<std::string> events;
    for (int i = 0; i < 500 && withSources; ++i)
        events.push_back("UID:e" + std::to_string(i) + "\r\nDTSTART:20170307T1" + std::to_string(i % 10)
            + "0000Z\r\nDURATION:PT1H\r\nRRULE:FREQ=WEEKLY\r\nSUMMARY:Event " + std::to_string(i) + "\r\n");
    if (withSources)
        eds.addEvents(eds.addCalendar("Team", "#3366cc"), events);
    Sources sources;
    sources.subscribed = withSources;
    sources.silentServer.listen(QHostAddress::LocalHost);
    timeLaunches(state, "startup-sources-bench", &sources);
}
// Argument 0: calendar access granted, EDS on the bus with no calendar of the user's, no subscription;
// 1: with an EDS calendar of 500 repeating events and the silent subscription too.
BENCHMARK(execToFirstLabelWithEdsAndSubscriptions)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30)
    ->Arg(0)
    ->Arg(1);
#endif

} // namespace

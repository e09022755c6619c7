// From exec to the first label on the bus, and the resident memory of an idle velmora, measured with the
// real executable on the session bus. Run it inside a private bus and display:
//   VELMORA_BIN=build/bench/src/velmora dbus-run-session -- xvfb-run -a build/bench/bench/StartupBench
#include <support/StatusNotifierItemProbe.h>
#include <support/TestWatcher.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

namespace {

struct Launched {
    QTemporaryDir home;
    QProcess process;
    double secondsToLabel = -1;
};

void launch(Launched& run, testing_support::TestWatcher& watcher, testing_support::BusClient& client)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", run.home.path() + "/config");
    environment.insert("XDG_DATA_HOME", run.home.path() + "/data");
    QFile access(run.home.path() + "/config/velmora/calendar-access");
    QDir().mkpath(run.home.path() + "/config/velmora");
    if (access.open(QIODevice::WriteOnly))
        access.write("denied");
    access.close();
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

double residentMiB(qint64 pid)
{
    QFile status(QString("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

void execToFirstLabel(benchmark::State& state)
{
    testing_support::BusClient client("startup-bench");
    for (auto _ : state) {
        testing_support::TestWatcher watcher;
        watcher.start();
        Launched run;
        launch(run, watcher, client);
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
BENCHMARK(execToFirstLabel)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void idleResidentMemory(benchmark::State& state)
{
    testing_support::BusClient client("memory-bench");
    testing_support::TestWatcher watcher;
    watcher.start();
    Launched run;
    launch(run, watcher, client);
    QThread::sleep(3);
    double mib = residentMiB(run.process.processId());
    for (auto _ : state)
        benchmark::DoNotOptimize(mib);
    state.counters["RSS_MiB"] = mib;
    stop(run);
}
BENCHMARK(idleResidentMemory)->Iterations(1);

} // namespace

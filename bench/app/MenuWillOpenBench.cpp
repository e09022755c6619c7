// One opening of the status menu with events, measured on the real program with an offscreen status bar:
// calendar access granted, the store's "calendarPaths" naming 5 calendars of 10,000 events (200 recurring
// with exceptions) in the vdir layout, and the files unchanged between openings, as on most openings.
#include <common/CalendarDataSet.h>
#include <support/FakeClock.h>

#include <app/AppDelegate.h>

#include <platform/core/Application.h>
#include <platform/defaults/UserDefaults.h>
#include <platform/eventstore/EventStore.h>
#include <platform/statusbar/StatusBar.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <thread>

namespace {

// 2017-03-07, the day the calendars are written around; the menu opens at 10:00 there.
constexpr std::int64_t referenceDay = 17232;
std::string homePath;

double referenceInstant()
{
    const QDateTime time(QDate(1970, 1, 1).addDays(referenceDay), QTime(10, 0), QTimeZone("America/New_York"));
    return static_cast<double>(time.toSecsSinceEpoch()) - platform::Date::referenceDateSince1970;
}

void menuWillOpenWithEvents(benchmark::State& state)
{
    auto clock = testing_support::FakeClock::install(referenceInstant());
    platform::UserDefaults::setStandardStorePath(homePath + "/config/velmora/settings.json");
    platform::UserDefaults::standardUserDefaults()->setObject(
        std::vector<std::string> { homePath + "/calendars" }, "calendarPaths");
    platform::StatusBar::setSystemStatusBar(std::make_shared<platform::StatusBar>());
    auto delegate = std::make_shared<AppDelegate>();
    platform::Application::sharedApplication().setDelegate(delegate);
    delegate->applicationDidFinishLaunching(platform::Notification {});
    platform::EventStore::waitUntilCalendarsAreRead();
    delegate->menuWillOpen(*delegate->menu());
    platform::EventStore::waitUntilCalendarsAreRead();

    for (auto _ : state)
        delegate->menuWillOpen(*delegate->menu());

    state.counters["rows"] = static_cast<double>(delegate->eventsItem()->view()->subviews().front()->subviews().size());
    delegate->applicationWillTerminate(platform::Notification {});
    // Its views go while the application that draws them is still there.
    platform::Application::sharedApplication().setDelegate(nullptr);
    platform::StatusBar::setSystemStatusBar(nullptr);
    platform::Clock::install(nullptr);
}
BENCHMARK(menuWillOpenWithEvents)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    homePath = home.path().toStdString();
    setenv("HOME", homePath.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (homePath + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (homePath + "/data").c_str(), 1);
    setenv("TZ", "America/New_York", 1);
    setenv("LC_ALL", "en_US.UTF-8", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);

    CalendarDataSet::write(homePath + "/calendars", referenceDay);
    QDir().mkpath(QString::fromStdString(homePath + "/config/velmora"));
    QFile record(QString::fromStdString(homePath + "/config/velmora/calendar-access"));
    if (!record.open(QIODevice::WriteOnly) || record.write("granted\n") < 0)
        return 1;
    record.close();

    benchmark::AddCustomContext("cores", std::to_string(std::thread::hardware_concurrency()));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

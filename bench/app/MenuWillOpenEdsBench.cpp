// One opening of the status menu with 10,000 events in memory, read from Evolution Data Server and, for
// the comparison, from the same events as calendar files: the same 5 calendars, the same events, the same
// window. Run it inside a private bus (the services start with the benchmark's temporary home):
//   dbus-run-session -- build/bench/bench/MenuWillOpenEdsBench
#include <common/CalendarDataSet.h>
#include <support/EdsTestServer.h>
#include <support/FakeClock.h>
#include <support/TemporaryHome.h>
#include <support/Wait.h>

#include <app/AppDelegate.h>

#include <platform/core/Application.h>
#include <platform/defaults/UserDefaults.h>
#include <platform/eventstore/EventStore.h>
#include <platform/eventstore/eds/EdsCalendarSource.h>
#include <platform/statusbar/StatusBar.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

// 2017-03-07, the day the calendars are written around; the menu opens at 10:00 there.
constexpr std::int64_t referenceDay = 17232;
std::string homePath;
// One source shared by all runs: main makes it once the server is filled, and each EDS run adds it
// to the store and removes it again.
std::shared_ptr<platform::EdsCalendarSource> eds;

// Day 17232 counted from 1970-01-01 is 2017-03-07, and 10:00 in New York is 15:00 UTC then.
double referenceInstant()
{
    const QDateTime time(QDate(1970, 1, 1).addDays(referenceDay), QTime(10, 0), QTimeZone("America/New_York"));
    return static_cast<double>(time.toSecsSinceEpoch()) - platform::Date::referenceDateSince1970;
}

// The line comes without its line break or surrounding blanks; an empty or unreadable file gives
// an empty string.
std::string firstLine(const std::filesystem::path& path)
{
    QFile file(QString::fromStdString(path.string()));
    file.open(QIODevice::ReadOnly);
    return file.readLine().trimmed().toStdString();
}

// The data set's calendars, each made in EDS with its name and colour and filled with its events.
void importIntoEds(testing_support::EdsTestServer& server, const std::string& folder)
{
    // Every entry of the folder is taken for a calendar, so nothing else may lie beside them. The
    // iterator promises no order, so neither does the creation in EDS.
    for (const auto& calendar : std::filesystem::directory_iterator(folder)) {
        const std::string uid
            = server.addCalendar(firstLine(calendar.path() / "displayname"), firstLine(calendar.path() / "color"));
        std::vector<std::string> events;
        for (const auto& file : std::filesystem::directory_iterator(calendar.path())) {
            // Passes over displayname and color, which lie beside the events.
            if (file.path().extension() != ".ics")
                continue;
            QFile ics(QString::fromStdString(file.path().string()));
            ics.open(QIODevice::ReadOnly);
            const std::string text = ics.readAll().toStdString();
            const std::string begin = "BEGIN:VEVENT\r\n", end = "END:VEVENT\r\n";
            // A file can hold several events, and each becomes an entry of its own, without its
            // BEGIN and END lines. With the 14-character opening line at 100 and the closing line
            // at 300, the entry is the 186 characters from 114 on. The markers include CRLF, so a
            // file with bare line feeds would yield no events.
            for (std::size_t at = text.find(begin); at != std::string::npos; at = text.find(begin, at + 1)) {
                const std::size_t stop = text.find(end, at);
                events.push_back(text.substr(at + begin.size(), stop - at - begin.size()));
            }
        }
        server.addEvents(uid, events);
    }
}

// Both variants go through the same steps and differ only in where the events come from. The
// library calls this function anew for every repetition, so whatever it installs globally has to
// be undone at its end.
void menuWillOpen(benchmark::State& state, bool fromEds)
{
    auto clock = testing_support::FakeClock::install(referenceInstant());
    platform::UserDefaults::setStandardStorePath(homePath + "/config/velmora/settings.json");
    // The empty list keeps the calendar files out of the EDS run; otherwise the same events would
    // arrive from both places.
    platform::EventStore::overrideCalendarPaths(
        fromEds ? std::vector<std::string> {} : std::vector<std::string> { homePath + "/calendars" });
    if (fromEds)
        platform::EventStore::addCalendarSource(eds);
    platform::StatusBar::setSystemStatusBar(std::make_shared<platform::StatusBar>());
    auto delegate = std::make_shared<AppDelegate>();
    platform::Application::sharedApplication().setDelegate(delegate);
    delegate->applicationDidFinishLaunching(platform::Notification {});
    platform::EventStore::waitUntilCalendarsAreRead();
    delegate->menuWillOpen(*delegate->menu());
    // Being settled is not enough: the source must also have a snapshot, or the loop could time
    // openings without events.
    if (fromEds)
        testing_support::waitUntil([] { return eds->isSettled() && eds->snapshot(); });
    platform::EventStore::waitUntilCalendarsAreRead();
    // One more opening after the waits, so that the first use of the newly read events stays out
    // of the measurement.
    delegate->menuWillOpen(*delegate->menu());

    for (auto _ : state)
        delegate->menuWillOpen(*delegate->menu());

    // The rows should agree between the two variants; if they differ, the times were taken over
    // different lists.
    state.counters["rows"] = static_cast<double>(delegate->eventsItem()->view()->subviews().front()->subviews().size());
    // The delegate ends before the status bar, the source and the clock it was launched with are
    // taken away.
    delegate->applicationWillTerminate(platform::Notification {});
    platform::Application::sharedApplication().setDelegate(nullptr);
    platform::StatusBar::setSystemStatusBar(nullptr);
    if (fromEds)
        platform::EventStore::removeCalendarSource(eds);
    platform::EventStore::overrideCalendarPaths(std::nullopt);
    platform::Clock::install(nullptr);
}
BENCHMARK_CAPTURE(menuWillOpen, files, false)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(menuWillOpen, eds, true)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    testing_support::TemporaryHome home(
        QDir::tempPath() + "/velmora-bench-XXXXXX", testing_support::TemporaryHome::Environment::Fixed);
    homePath = home.path();
    QApplication application(argc, argv);

    if (!testing_support::EdsTestServer::installed()) {
        std::fprintf(stderr, "MenuWillOpenEdsBench: Evolution Data Server is not installed (scripts/install-deps)\n");
        return 0;
    }
    testing_support::EdsTestServer server;
    if (!server.ready()) {
        std::fprintf(
            stderr, "MenuWillOpenEdsBench: no Evolution Data Server on a private bus (run it in dbus-run-session)\n");
        return 1;
    }
    // Written once and then imported from these very files, which is what gives both variants the
    // same events.
    CalendarDataSet::write(homePath + "/calendars", referenceDay);
    importIntoEds(server, homePath + "/calendars");
    QDir().mkpath(QString::fromStdString(homePath + "/config/velmora"));
    QFile record(QString::fromStdString(homePath + "/config/velmora/calendar-access"));
    if (!record.open(QIODevice::WriteOnly) || record.write("granted\n") < 0)
        return 1;
    record.close();
    // Made only after the import and the access record, so that both are in place before the
    // source exists.
    eds = std::make_shared<platform::EdsCalendarSource>();

    benchmark::AddCustomContext("cores", std::to_string(std::thread::hardware_concurrency()));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The global would otherwise outlive main, and with it the application and the test server,
    // both destroyed on return.
    eds.reset();
    return 0;
}

// One opening of the status menu with events, measured on the real program with an offscreen status bar:
// calendar access granted, the store's "calendarPaths" naming the benchmarks' calendars in the vdir layout
// (2 % of the events recurring with exceptions), and the files unchanged between openings, as on most
// openings. menuWillOpenWithEvents, over 5 calendars of 10,000 events: the marks on days with events off or on;
// a sixth calendar of 1,000 events that each have an alarm, left out or in; the reminders off or on; three world
// clocks below the calendar and Bavaria's public holidays in it, or neither.
// menuWillOpenBySize, with the marks on: 1,000, 10,000, 100,000 and 1,000,000 events in 5 calendars, and
// 10,000 events in 1 and in 50.
#include <common/CalendarDataSet.h>
#include <support/FakeClock.h>
#include <support/TemporaryHome.h>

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
#include <QFileInfo>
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

// 1,000 events of half an hour from 12:00 of the reference day on, each with an alarm 15 minutes before.
void writeAlarmCalendar(const std::string& path)
{
    std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Velmora benchmarks//EN\r\n";
    const QDateTime first(QDate(1970, 1, 1).addDays(referenceDay), QTime(12, 0), QTimeZone::utc());
    for (int i = 0; i < 1000; ++i) {
        const QString start = first.addSecs(i * 1800).toString("yyyyMMdd'T'HHmmss'Z'");
        text += "BEGIN:VEVENT\r\nUID:alarm-" + std::to_string(i) + "\r\nDTSTAMP:20170101T000000Z\r\nDTSTART:"
            + start.toStdString() + "\r\nDURATION:PT30M\r\nSUMMARY:Reminded " + std::to_string(i)
            + "\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Reminder\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\n"
              "END:VEVENT\r\n";
    }
    QFile file(QString::fromStdString(path));
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray::fromStdString(text + "END:VCALENDAR\r\n"));
}

// The set of that many events in that many calendars, written at its first use.
std::string dataFolder(int events, int calendars)
{
    const std::string folder = homePath + "/calendars-" + std::to_string(events) + "-" + std::to_string(calendars);
    if (!QFileInfo::exists(QString::fromStdString(folder)))
        CalendarDataSet::write(folder, referenceDay, { events, calendars });
    return folder;
}

void openMenus(benchmark::State& state, std::vector<std::string> calendars, bool marks, bool reminders,
    bool clocksAndHolidays = false)
{
    auto clock = testing_support::FakeClock::install(referenceInstant());
    platform::UserDefaults::setStandardStorePath(homePath + "/config/velmora/settings.json");
    auto prefs = platform::UserDefaults::standardUserDefaults();
    prefs->setObject(calendars, "calendarPaths");
    prefs->setBool(marks, "showEventMarks");
    if (clocksAndHolidays) {
        prefs->setObject(
            std::vector<std::string> { "Asia/Tokyo", "America/Los_Angeles", "Asia/Kolkata" }, "worldClocks");
        prefs->setObject(std::string("DE-BY"), "holidayRegion");
    } else {
        prefs->removeObjectForKey("worldClocks");
        prefs->removeObjectForKey("holidayRegion");
    }
    platform::StatusBar::setSystemStatusBar(std::make_shared<platform::StatusBar>());
    auto delegate = std::make_shared<AppDelegate>();
    if (reminders)
        delegate->enableReminders();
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

void menuWillOpenWithEvents(benchmark::State& state)
{
    std::vector<std::string> calendars { dataFolder(
        CalendarDataSet::defaultEventCount, CalendarDataSet::defaultCalendarCount) };
    if (state.range(1) != 0)
        calendars.push_back(homePath + "/alarms/reminded.ics");
    openMenus(state, calendars, state.range(0) != 0, state.range(2) != 0, state.range(3) != 0);
}
BENCHMARK(menuWillOpenWithEvents)
    ->ArgNames({ "marks", "alarms", "reminders", "clocksAndHolidays" })
    ->Args({ 0, 0, 0, 0 })
    ->Args({ 1, 0, 0, 0 })
    ->Args({ 1, 1, 0, 0 })
    ->Args({ 1, 1, 1, 0 })
    ->Args({ 1, 0, 0, 1 })
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

void menuWillOpenBySize(benchmark::State& state)
{
    openMenus(state, { dataFolder(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))) }, true, false);
}
BENCHMARK(menuWillOpenBySize)
    ->ArgNames({ "events", "calendars" })
    ->Args({ 1000, 5 })
    ->Args({ 10000, 5 })
    ->Args({ 100000, 5 })
    ->Args({ 1000000, 5 })
    ->Args({ 10000, 1 })
    ->Args({ 10000, 50 })
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    testing_support::TemporaryHome home(
        QDir::tempPath() + "/velmora-bench-XXXXXX", testing_support::TemporaryHome::Environment::Fixed);
    homePath = home.path();
    QApplication application(argc, argv);

    writeAlarmCalendar(homePath + "/alarms/reminded.ics");
    // The reminders' notifications go to no desktop.
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + homePath + "/no-bus").c_str(), 1);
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

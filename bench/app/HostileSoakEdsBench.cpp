// A long run of the real program against what its hostile-input review found: calendars from Evolution Data
// Server, three subscriptions of which one sends without end, and 300 reminders shown by a notification server
// of the benchmark's own, over 4,000 openings of the menu with the clock moving 5 seconds each (so that each
// subscription is fetched some 20 times, the endless one cut at 64 MiB each time). Reported: resident memory,
// threads and open file descriptors after the warm-up, every 1,000 openings and at the end, and the reminders
// the server was asked to show. Run it inside a private bus, in a Release build:
//   VELMORA_SOURCE_DIR=$PWD dbus-run-session -- build/rel/bench/HostileSoakEdsBench
// VELMORA_SOAK_OPENINGS (4,000) makes a shorter run.
#include <common/EnvironmentCount.h>

#include <support/CalendarServer.h>
#include <support/EdsTestServer.h>
#include <support/FakeClock.h>
#include <support/NotificationServer.h>
#include <support/TemporaryHome.h>
#include <support/Wait.h>

#include <app/AppDelegate.h>

#include <platform/core/Application.h>
#include <platform/core/NotificationCenter.h>
#include <platform/core/SystemClockWatcher.h>
#include <platform/defaults/UserDefaults.h>
#include <platform/eventstore/EventStore.h>
#include <platform/eventstore/eds/EdsCalendarSource.h>
#include <platform/eventstore/network/UrlCalendarSource.h>
#include <platform/statusbar/StatusBar.h>
#include <platform/ui/Menu.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QThreadPool>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

// The events start a minute apart, from 09:02 to 14:01 New York time, so the last alarm is due
// 18,000 seconds after the clock's start. A default run moves the clock by 200 + 4,000 openings of
// 5 seconds, 21,000 seconds, and so passes them all; with 1,000 openings it moves 6,000 seconds
// and passes the first 100.
constexpr int reminders = 300;
constexpr double secondsPerOpening = 5;
// Set by main before the benchmarks run, since a benchmark function is handed nothing but its
// state.
std::string homePath;

struct Census {
    long residentKiB = 0;
    long threads = 0;
    int fileDescriptors = 0;
};

// The name must include its colon: the number is read from right behind it. For "Threads:\t12",
// atol skips the tab and gives 12; for a line in kB it stops at the unit. The result is -1 if no
// line starts with the name or the file cannot be read.
long statusField(const char* name)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // Searching backwards from position 0 can match only at the start of the line, so a name
        // further along is not taken for the field.
        if (line.rfind(name, 0) == 0)
            return std::atol(line.c_str() + std::string(name).size());
    }
    return -1;
}

Census census()
{
    // Idle workers end after a while: counted is what the program keeps.
    QThreadPool::globalInstance()->waitForDone();
    Census counted;
    counted.residentKiB = statusField("VmRSS:");
    counted.threads = statusField("Threads:");
    // Listing the folder opens a descriptor that shows up in the list itself, hence the one taken
    // off. QDir::System is needed because the links of sockets and pipes point to no existing file
    // and would otherwise be left out.
    counted.fileDescriptors
        = static_cast<int>(
              QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size())
        - 1;
    return counted;
}

// processEvents() alone does not delete objects given to deleteLater() here, as no event loop is
// running. The second call delivers those deletions for all objects of this thread; without it
// they would pile up and look like growth.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// 09:00 in New York is 14:00 UTC on this day, before summer time starts. The result counts seconds
// from the platform's reference date, not from 1970.
double referenceInstant()
{
    const QDateTime time(QDate(2017, 3, 7), QTime(9, 0), QTimeZone("America/New_York"));
    return static_cast<double>(time.toSecsSinceEpoch()) - platform::Date::referenceDateSince1970;
}

// "20170307T140000Z"
std::string utcText(double referenceSeconds)
{
    // The inverse of the shift in referenceInstant(): the offset is added back to reach seconds
    // since 1970, and a fraction of a second is cut off.
    return QDateTime::fromSecsSinceEpoch(
        static_cast<qint64>(referenceSeconds + platform::Date::referenceDateSince1970), QTimeZone::utc())
        .toString("yyyyMMdd'T'HHmmss'Z'")
        .toStdString();
}

// An event every minute from two minutes on, each reminded a minute before it starts.
std::string remindedEvents(double start)
{
    std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Velmora bench//EN\r\n";
    for (int i = 0; i < reminders; ++i) {
        // For i = 0 the event starts at 20170307T140200Z and its alarm is due at 14:01 UTC, a
        // minute after the clock's start, so no alarm is already past at launch.
        text += "BEGIN:VEVENT\r\nUID:reminded-" + std::to_string(i) + "\r\nDTSTAMP:20170101T000000Z\r\nDTSTART:"
            + utcText(start + 120 + 60 * i) + "\r\nDURATION:PT30M\r\nSUMMARY:Reminded " + std::to_string(i)
            + "\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:x\r\nTRIGGER:-PT1M\r\nEND:VALARM\r\nEND:VEVENT\r\n";
    }
    return text + "END:VCALENDAR\r\n";
}

// The title serves as both UID and summary, so each subscription needs its own, free of characters
// that iCalendar text must escape. The event starts at 15:00 UTC, an hour after the clock's start.
std::string subscribed(const std::string& title)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Velmora bench//EN\r\nBEGIN:VEVENT\r\nUID:" + title
        + "\r\nDTSTAMP:20170101T000000Z\r\nDTSTART:20170307T150000Z\r\nDURATION:PT1H\r\nSUMMARY:" + title
        + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

// The name is a prefix: "after1000" gives after1000RssKiB, after1000Threads and after1000Fds.
// Recording under the same name again overwrites the earlier values.
void record(benchmark::State& state, const std::string& name, const Census& counted)
{
    state.counters[name + "RssKiB"] = static_cast<double>(counted.residentKiB);
    state.counters[name + "Threads"] = static_cast<double>(counted.threads);
    state.counters[name + "Fds"] = counted.fileDescriptors;
}

// Servers, calendar file and settings are prepared first, then the sources, the status bar and the
// delegate, so that the program finds them all at launch. The warm-up openings come before the
// first census, which keeps one-time allocations out of the growth.
void hostileSoak(benchmark::State& state)
{
    const int openings = countFromEnvironment("VELMORA_SOAK_OPENINGS", 4000);
    auto clock = testing_support::FakeClock::install(referenceInstant());
    testing_support::NotificationServer notifications;
    if (!notifications.start()) {
        // SkipWithError() only marks the run as failed and does not leave the function, so the
        // return is needed.
        state.SkipWithError("another notification server has the name");
        return;
    }
    testing_support::CalendarServer server;
    server.serve("team.ics", subscribed("Team"));
    server.serve("school.ics", subscribed("School"));
    server.serve("school.mode", "gzip");
    server.serve("endless.mode", "endless");
    const std::string calendars = homePath + "/calendars";
    QDir().mkpath(QString::fromStdString(calendars));
    QFile file(QString::fromStdString(calendars + "/reminded.ics"));
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray::fromStdString(remindedEvents(referenceInstant())));
    file.close();

    auto prefs = platform::UserDefaults::standardUserDefaults();
    prefs->setObject(std::vector<std::string> { calendars }, "calendarPaths");
    prefs->setObject(std::vector<std::string> { server.address("/team.ics"), server.address("/school.ics"),
                         server.address("/endless.ics") },
        "calendarURLs");
    auto eds = std::make_shared<platform::EdsCalendarSource>();
    auto subscriptions = std::make_shared<platform::UrlCalendarSource>();
    platform::EventStore::addCalendarSource(eds);
    platform::EventStore::addCalendarSource(subscriptions);
    platform::StatusBar::setSystemStatusBar(std::make_shared<platform::StatusBar>());
    auto delegate = std::make_shared<AppDelegate>();
    delegate->enableReminders();
    platform::Application::sharedApplication().setDelegate(delegate);
    delegate->applicationDidFinishLaunching(platform::Notification {});
    // The clock moves before the menu opens, and the notification tells the program of the jump.
    // Events are settled after the opening and again after the closing, so that what one step
    // posted is handled before the next.
    auto open = [&] {
        clock->advance(secondsPerOpening);
        platform::NotificationCenter::defaultCenter().postNotificationName(
            platform::SystemClockDidChangeNotification, std::nullopt);
        delegate->menuWillOpen(*delegate->menu());
        settle();
        delegate->menuDidClose(*delegate->menu());
        settle();
    };
    // These openings move the clock by 1,000 seconds, to 09:16:40, past the first 16 alarms.
    for (int i = 0; i < 200; ++i)
        open();
    // A fetch still under way would add its buffer and socket to the first census.
    testing_support::waitUntil([&] { return !subscriptions->isReading(); });

    // Declared outside the loop because the growth is computed after it. Each iteration would
    // overwrite it, so the figures cover the whole run only with the single iteration registered
    // below.
    Census start;
    for (auto _ : state) {
        start = census();
        record(state, "start", start);
        for (int i = 1; i <= openings; ++i) {
            open();
            // The census falls inside the timed loop and counts towards the reported time. A run
            // of fewer than 1,000 openings records no such step.
            if (i % 1000 == 0)
                record(state, "after" + std::to_string(i), census());
        }
        testing_support::waitUntil([&] { return !subscriptions->isReading(); });
    }
    const Census end = census();
    record(state, "end", end);
    state.counters["rssGrowthKiB"] = static_cast<double>(end.residentKiB - start.residentKiB);
    state.counters["threadsLeft"] = static_cast<double>(end.threads - start.threads);
    state.counters["fdsLeft"] = end.fileDescriptors - start.fileDescriptors;
    state.counters["notificationsAsked"] = static_cast<double>(notifications.calls().size());
    int fetches = 0, endless = 0;
    // The request lines are taken out only here, so the counts include the fetches of the warm-up.
    while (server.hasRequestLine()) {
        const std::string line = server.nextRequest();
        ++fetches;
        endless += line.find("/endless.ics") != std::string::npos ? 1 : 0;
    }
    state.counters["fetches"] = fetches;
    state.counters["endlessFetches"] = endless;
    state.counters["openings"] = openings;

    // The delegate ends while its sources, status bar and clock are still installed; they are
    // taken away afterwards, and the last settle() deletes what was let go on the way.
    delegate->applicationWillTerminate(platform::Notification {});
    platform::Application::sharedApplication().setDelegate(nullptr);
    platform::StatusBar::setSystemStatusBar(nullptr);
    platform::EventStore::removeCalendarSource(subscriptions);
    platform::EventStore::removeCalendarSource(eds);
    platform::Clock::install(nullptr);
    settle();
}
BENCHMARK(hostileSoak)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    // Declared first and so destroyed last, after the application and the data server that use the
    // folder.
    testing_support::TemporaryHome home(
        QDir::tempPath() + "/velmora-soak-XXXXXX", testing_support::TemporaryHome::Environment::Fixed);
    homePath = home.path();
    QApplication application(argc, argv);
    if (!testing_support::EdsTestServer::installed()) {
        std::fprintf(stderr, "HostileSoakEdsBench: Evolution Data Server is not installed (scripts/install-deps)\n");
        // A machine without the services is no failure, so the exit code is 0; services that are
        // installed but do not come up give 1.
        return 0;
    }
    testing_support::EdsTestServer server;
    if (!server.ready()) {
        std::fprintf(
            stderr, "HostileSoakEdsBench: no Evolution Data Server on a private bus (run it in dbus-run-session)\n");
        return 1;
    }
    const std::string calendar = server.addCalendar("Work", "#3465a4");
    std::vector<std::string> events;
    // The hours run from 10 to 19 UTC, always two digits, with 20 events at each: i = 13 starts at
    // 20170307T130000Z. The texts hold only the properties, without the BEGIN and END lines of the
    // event.
    for (int i = 0; i < 200; ++i)
        events.push_back("UID:eds-" + std::to_string(i) + "\r\nDTSTAMP:20170101T000000Z\r\nDTSTART:20170307T"
            + std::to_string(10 + i % 10) + "0000Z\r\nDURATION:PT30M\r\nSUMMARY:Work " + std::to_string(i) + "\r\n");
    server.addEvents(calendar, events);
    QDir().mkpath(QString::fromStdString(homePath + "/config/velmora"));
    QFile access(QString::fromStdString(homePath + "/config/velmora/calendar-access"));
    if (!access.open(QIODevice::WriteOnly) || access.write("granted\n") < 0)
        return 1;
    // Closing writes out the buffered line before the program, launched by the benchmark, can look
    // for it.
    access.close();
    benchmark::AddCustomContext("cores", std::to_string(std::thread::hardware_concurrency()));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// A long run of the real program with an offscreen status bar: the status menu opened and closed over 5
// calendars of events (each opening fetches the week and builds the events list anew), then a day and more
// of clock ticks with the clock moving a second each; once with openings that only run what an opening runs,
// once with the menu shown and painted on the offscreen screen. Reported, besides the time: how much resident memory
// grew in each phase, and the open file descriptors, Qt timers and Qt objects before and after.
// Under a private session bus the item is also registered with a panel's watcher and sends its label there.
// VELMORA_SOAK_OPENINGS and VELMORA_SOAK_TICKS (10,000 and 100,000) make a short run for a sanitizer build:
//   dbus-run-session -- build-release/bench/SoakBench
//   VELMORA_SOAK_OPENINGS=1000 VELMORA_SOAK_TICKS=10000 dbus-run-session -- build/bench/SoakBench
#include <common/PaintWatcher.h>

#include <common/CalendarDataSet.h>
#include <common/EnvironmentCount.h>

#include <app/AppDelegate.h>

#include <platform/core/Application.h>
#include <platform/eventstore/EventStore.h>
#include <platform/statusbar/StatusBar.h>
#include <platform/statusbar/StatusNotifierHost.h>
#include <platform/ui/qt/MenuImpl.h>

#include <support/FakeClock.h>
#include <support/TemporaryHome.h>
#include <support/TestWatcher.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDBusConnection>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QThreadPool>
#include <QTimeZone>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

namespace {

// 2017-03-07, the day the calendars are written around.
constexpr std::int64_t referenceDay = 17232;
constexpr int warmUpOpenings = 200;
constexpr int warmUpTicks = 1000;

// What a long run could leave behind, counted at one moment.
struct Census {
    long residentKiB = 0;
    int fileDescriptors = 0;
    int qtTimers = 0;
    int activeQtTimers = 0;
    int registeredTimers = 0;
    int qtObjects = 0;
    int widgets = 0;
};

long residentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return -1;
}

Census census()
{
    // Idle worker threads end after a while, each with a descriptor of its own: they go first, so that
    // what is counted is what the program keeps.
    QThreadPool::globalInstance()->waitForDone();
    for (QThreadPool* pool : qApp->findChildren<QThreadPool*>())
        pool->waitForDone();
    Census counted;
    counted.residentKiB = residentKiB();
    // Less one: the descriptor that reads the folder.
    counted.fileDescriptors
        = static_cast<int>(
              QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size())
        - 1;
    // Everything that hangs from the application, and every widget with what hangs from it (menus and
    // their actions have no parent).
    std::set<QObject*> objects { qApp };
    for (QObject* child : qApp->findChildren<QObject*>())
        objects.insert(child);
    const QWidgetList widgets = QApplication::allWidgets();
    counted.widgets = static_cast<int>(widgets.size());
    for (QWidget* widget : widgets) {
        objects.insert(widget);
        for (QObject* child : widget->findChildren<QObject*>())
            objects.insert(child);
    }
    counted.qtObjects = static_cast<int>(objects.size());
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    for (QObject* object : objects) {
        if (auto timer = qobject_cast<QTimer*>(object)) {
            ++counted.qtTimers;
            counted.activeQtTimers += timer->isActive() ? 1 : 0;
        }
        counted.registeredTimers += static_cast<int>(dispatcher->registeredTimers(object).size());
    }
    return counted;
}

// What the event loop does between two events: posted events, and the objects let go with deleteLater().
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

double newYork(std::int64_t day, int hour)
{
    const QDateTime time(QDate(1970, 1, 1).addDays(day), QTime(hour, 0), QTimeZone("America/New_York"));
    return static_cast<double>(time.toSecsSinceEpoch()) - platform::Date::referenceDateSince1970;
}

void report(benchmark::State& state, const char* name, const Census& before, const Census& after)
{
    const std::string prefix(name);
    state.counters[prefix + "RssGrowthKiB"] = static_cast<double>(after.residentKiB - before.residentKiB);
    state.counters[prefix + "FdsLeft"] = after.fileDescriptors - before.fileDescriptors;
    state.counters[prefix + "QtTimersLeft"] = after.qtTimers - before.qtTimers;
    state.counters[prefix + "ActiveQtTimersLeft"] = after.activeQtTimers - before.activeQtTimers;
    state.counters[prefix + "RegisteredTimersLeft"] = after.registeredTimers - before.registeredTimers;
    state.counters[prefix + "QtObjectsLeft"] = after.qtObjects - before.qtObjects;
    state.counters[prefix + "WidgetsLeft"] = after.widgets - before.widgets;
}

enum class Opening { Offscreen, Popup };

void soak(benchmark::State& state, Opening opening)
{
    const int openings = countFromEnvironment("VELMORA_SOAK_OPENINGS", 10000);
    const int ticks = countFromEnvironment("VELMORA_SOAK_TICKS", 100000);

    auto clock = testing_support::FakeClock::install(newYork(referenceDay, 10));
    auto bar = std::make_shared<platform::StatusBar>();
    platform::StatusBar::setSystemStatusBar(bar);
    // On a session bus (dbus-run-session), the item goes to a panel's watcher as in the program, and every
    // tick sends its label over the bus.
    std::unique_ptr<testing_support::TestWatcher> panel;
    std::unique_ptr<platform::StatusNotifierHost> host;
    if (QDBusConnection::sessionBus().isConnected()) {
        panel = std::make_unique<testing_support::TestWatcher>();
        panel->start();
        host = std::make_unique<platform::StatusNotifierHost>();
        bar->setHost(host.get());
    }
    auto delegate = std::make_shared<AppDelegate>();
    platform::Application::sharedApplication().setDelegate(delegate);
    delegate->applicationDidFinishLaunching(platform::Notification {});
    if (panel && !panel->waitForRegistrations(1))
        state.SkipWithError("the item did not register with the panel");
    const auto& menu = delegate->menu();

    PaintWatcher watcher;
    menu->impl().qmenu->installEventFilter(&watcher);
    auto open = [&] {
        clock->advance(1);
        if (opening == Opening::Popup) {
            watcher.painted = false;
            menu->popUpAtScreenPoint(100, 100);
            while (!watcher.painted)
                QCoreApplication::processEvents();
        } else {
            menu->openOffscreen();
        }
        settle();
        menu->cancelTracking();
        settle();
    };
    auto tick = [&] {
        clock->advance(1);
        delegate->updateTime();
        settle();
    };
    for (int i = 0; i < warmUpOpenings; ++i)
        open();
    for (int i = 0; i < warmUpTicks; ++i)
        tick();

    Census start, opened, ticked;
    double openingSeconds = 0, tickSeconds = 0;
    for (auto _ : state) {
        start = census();
        auto begin = std::chrono::steady_clock::now();
        for (int i = 0; i < openings; ++i)
            open();
        auto middle = std::chrono::steady_clock::now();
        opened = census();
        for (int i = 0; i < ticks; ++i)
            tick();
        auto end = std::chrono::steady_clock::now();
        ticked = census();
        openingSeconds = std::chrono::duration<double>(middle - begin).count();
        tickSeconds = std::chrono::duration<double>(end - middle).count();
    }

    state.counters["onBus"] = panel ? 1 : 0;
    state.counters["openings"] = openings;
    state.counters["ticks"] = ticks;
    state.counters["msPerOpening"] = 1000 * openingSeconds / openings;
    state.counters["usPerTick"] = 1e6 * tickSeconds / ticks;
    state.counters["rssStartKiB"] = static_cast<double>(start.residentKiB);
    state.counters["fds"] = start.fileDescriptors;
    state.counters["qtTimers"] = start.qtTimers;
    state.counters["qtObjects"] = start.qtObjects;
    state.counters["eventRows"] = static_cast<double>(
        delegate->eventsItem()->view() ? delegate->eventsItem()->view()->subviews().front()->subviews().size() : 0);
    report(state, "openings", start, opened);
    report(state, "ticks", opened, ticked);
    report(state, "total", start, ticked);

    menu->impl().qmenu->removeEventFilter(&watcher);
    delegate->applicationWillTerminate(platform::Notification {});
    platform::Application::sharedApplication().setDelegate(nullptr);
    delegate.reset();
    bar->setHost(nullptr);
    host.reset();
    panel.reset();
    platform::StatusBar::setSystemStatusBar(nullptr);
    platform::Clock::install(nullptr);
    settle();
}
BENCHMARK_CAPTURE(soak, offscreen, Opening::Offscreen)->Iterations(1)->Unit(benchmark::kSecond);
// The same with the menu shown and painted each time.
BENCHMARK_CAPTURE(soak, popup, Opening::Popup)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    // A home of its own: the run writes a store, an access record and 10,000 calendar files.
    testing_support::TemporaryHome home(
        QDir::tempPath() + "/velmora-soak-XXXXXX", testing_support::TemporaryHome::Environment::Fixed);
    const QString path = QString::fromStdString(home.path());
    // The offscreen screen says for every popup that it cannot raise it or grab the keyboard.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (!message.startsWith(QLatin1String("This plugin does not support")))
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    });
    QApplication application(argc, argv);
    CalendarDataSet::write(platform::EventStore::defaultCalendarPaths().front(), referenceDay);
    QDir().mkpath(path + "/config/velmora");
    QFile access(path + "/config/velmora/calendar-access");
    if (access.open(QIODevice::WriteOnly))
        access.write("granted\n");
    access.close();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

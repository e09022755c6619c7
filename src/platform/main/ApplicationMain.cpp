#include "ApplicationMain.h"

#include <platform/core/Application.h>
#include <platform/core/DistributedNotificationCenter.h>
#include <platform/core/FaultLine.h>
#include <platform/core/InstanceLock.h>
#include <platform/core/NotificationCenter.h>
#include <platform/core/SystemClockWatcher.h>
#include <platform/core/SystemLocaleWatcher.h>
#include <platform/core/qt/CommandLine.h>
#include <platform/core/qt/Translations.h>
#include <platform/core/qt/UnixSignalNotifier.h>
#include <platform/defaults/UserDefaults.h>
#include <platform/defaults/qt/PortalAppearance.h>
#include <platform/eventstore/EventStore.h>
#include <platform/eventstore/LoadableCalendarSource.h>
#include <platform/eventstore/qt/EdsUseWatch.h>
#include <platform/eventstore/thunderbird/ThunderbirdProfile.h>
#include <platform/statusbar/StatusBar.h>
#include <platform/statusbar/StatusNotifierHost.h>
#include <platform/time/SystemTimeZoneWatcher.h>
#include <platform/ui/qt/SwayWorkArea.h>
#include <platform/ui/qt/ViewAccessible.h>
#include <platform/ui/qt/XwaylandSession.h>

#include <QAccessible>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QIcon>
#include <QMetaObject>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

namespace {

    const QString applicationId = QStringLiteral(VELMORA_APP_ID);

    // Qt ends the process when it cannot reach the display; a panel clock without one says so and stops.
    bool hasDisplay()
    {
        for (const char* variable : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" }) {
            const char* value = std::getenv(variable);
            if (value && *value)
                return true;
        }
        return false;
    }

    // Qt's own warnings may carry outside text (a peer's error, a path): they become fault lines like ours,
    // masked and prefixed the same way. Debug output stays with the developer who turns it on.
    void routeQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type == QtDebugMsg || type == QtInfoMsg)
            return;
        const std::string category = context.category ? context.category : "default";
        reportFault((category == "default" ? std::string() : category + ": ") + message.toStdString());
    }

    enum class Ownership { Owned, OwnedByAnother, NoBus };

    // The application id on the session bus is the single-instance lock: the first process owns it, and
    // the panel item is registered under it.
    Ownership takeApplicationName()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected() || !bus.interface()) {
            reportFault("no session bus (" + bus.lastError().message().toStdString()
                + "); showing a tray icon instead of a panel item");
            return Ownership::NoBus;
        }
        QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus.interface()->registerService(
            applicationId, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
        if (!reply.isValid()) {
            reportFault("could not take the name " + applicationId.toStdString() + " on the session bus ("
                + reply.error().message().toStdString() + ")");
            return Ownership::Owned;
        }
        return reply.value() == QDBusConnectionInterface::ServiceRegistered ? Ownership::Owned
                                                                            : Ownership::OwnedByAnother;
    }

    // Where the modules of the calendar sources lie, beside this executable as installed and as built.
    std::string modulePath(const char* name)
    {
        return (QCoreApplication::applicationDirPath() + QStringLiteral("/" VELMORA_MODULE_DIR "/")).toStdString()
            + name;
    }

    bool hasSubscriptions()
    {
        const std::optional<std::vector<std::string>> addresses
            = UserDefaults::standardUserDefaults()->stringArrayForKey("calendarURLs");
        return addresses && std::any_of(addresses->begin(), addresses->end(), [](const auto& a) { return !a.empty(); });
    }

    // A folder where Thunderbird keeps its profiles: one appears when it first runs.
    bool hasThunderbird()
    {
        const std::vector<std::string> roots = ThunderbirdProfile::roots(QDir::homePath().toStdString());
        return std::any_of(roots.begin(), roots.end(), [](const std::string& root) {
            std::error_code error;
            return std::filesystem::is_directory(root, error);
        });
    }

} // namespace

int applicationMain(int argc, char** argv, const std::function<std::shared_ptr<ApplicationDelegate>()>& makeDelegate)
{
    // --version and --help answer without a display or a bus.
    CommandLine commandLine("velmora", QStringLiteral("A clock and month calendar in the panel."),
        CommandLine::WindowSystemOptions::Accepted);
    if (std::optional<int> status = commandLine.process(argc, argv))
        return *status;
    qInstallMessageHandler(routeQtMessage);
    // The windows' class (WM_CLASS, both its parts) is the application id, as the desktop entry's name and
    // StartupWMClass are, so that desktops show the windows with Velmora's name and icon. X11 takes the
    // instance part from -name, which QApplication reads from the arguments.
    std::string nameOption = "-name";
    std::string nameValue = VELMORA_APP_ID;
    std::vector<char*> arguments(argv, argv + argc);
    arguments.insert(arguments.begin() + (argc > 0 ? 1 : 0), { nameOption.data(), nameValue.data() });
    int argumentCount = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    // A test may run this inside its own application object.
    std::unique_ptr<QApplication> ownApplication;
    if (!QCoreApplication::instance()) {
        if (!hasDisplay()) {
            reportFault("no display to show the clock on (DISPLAY and WAYLAND_DISPLAY are unset)");
            return 1;
        }
        XwaylandSession::preferXwayland();
        ownApplication = std::make_unique<QApplication>(argumentCount, arguments.data());
    }
    QAccessible::installFactory(ViewAccessible::factory);
    QApplication::setQuitOnLastWindowClosed(false);
    QCoreApplication::setApplicationName(applicationId);
    QGuiApplication::setDesktopFileName(applicationId);
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/" VELMORA_APP_ID ".svg")));

    // Before the name is taken: whoever sees Velmora on the bus can end it cleanly from then on.
    UnixSignalNotifier signalNotifier([] { Application::sharedApplication().terminate(nullptr); });
    // Without a bus, two instances would run side by side: a lock file stands in for the name.
    const Ownership ownership = takeApplicationName();
    InstanceLock lock;
    if (ownership == Ownership::OwnedByAnother
        || (ownership == Ownership::NoBus && lock.take() == InstanceLock::Outcome::HeldByAnother)) {
        std::printf("Velmora is already running\n");
        std::fflush(stdout);
        return 0;
    }

    // The interface's texts in the user's language, before anything shows them.
    Translations::install();
    PortalAppearance appearance;
    appearance.start();
    // Known before the first opening, which never waits for sway.
    SwayWorkArea swayWorkArea(SwayWorkArea::sessionSocket());
    DistributedNotificationCenter::defaultCenter();
    // Formatters and calendars follow the new zone by themselves; the announcement is for observers.
    // A changed region reaches the calendars and formatters through Locale; the announcement is the one the
    // calendar view observes.
    SystemLocaleWatcher localeWatcher([] {
        // The interface's language and direction follow the region, as at the start.
        Translations::install();
        DistributedNotificationCenter::defaultCenter().deliverLocally(
            Notification::of(CurrentLocaleDidChangeNotification));
    });
    SystemTimeZoneWatcher zoneWatcher([] {
        DistributedNotificationCenter::defaultCenter().deliverLocally(
            Notification::of(SystemTimeZoneDidChangeNotification));
    });
    // Reminders wait for wall-clock instants, which a sleep or a clock set forward leaves behind.
    SystemClockWatcher clockWatcher([] {
        NotificationCenter::defaultCenter().postNotificationName(SystemClockDidChangeNotification, std::nullopt);
    });

    StatusNotifierHost host;
    std::shared_ptr<StatusBar> bar = StatusBar::systemStatusBar();
    bar->setHost(&host);

    // Beside the calendar files: Evolution Data Server's calendars, the subscriptions by address and the
    // calendars of the user's Thunderbird profile, each with its libraries (libecal, Qt's network stack,
    // SQLite) loaded only once the session, the settings or the home folder call for it.
    std::vector<std::shared_ptr<CalendarSource>> sources;
    std::shared_ptr<LoadableCalendarSource> eds;
    EdsUseWatch edsUse([&eds] {
        if (eds)
            eds->reconsider();
    });
#ifdef VELMORA_HAVE_EDS
    eds = std::make_shared<LoadableCalendarSource>(modulePath("eds.so"), [&edsUse] { return edsUse.inUse(); });
    sources.push_back(eds);
#endif
    sources.push_back(std::make_shared<LoadableCalendarSource>(modulePath("network.so"), hasSubscriptions));
    sources.push_back(std::make_shared<LoadableCalendarSource>(modulePath("thunderbird.so"), hasThunderbird));
    for (const auto& source : sources)
        EventStore::addCalendarSource(source);

    Application& application = Application::sharedApplication();
    application.setDelegate(makeDelegate());

    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            if (auto delegate = Application::sharedApplication().delegate())
                delegate->applicationDidFinishLaunching(Notification::of(ApplicationDidFinishLaunchingNotification));
        },
        Qt::QueuedConnection);
    int status = QApplication::exec();

    // Menus and views are widgets: they go while the application object still exists.
    application.setDelegate(nullptr);
    bar->setHost(nullptr);
    bar.reset();
    StatusBar::setSystemStatusBar(nullptr);
    for (const auto& source : sources)
        EventStore::removeCalendarSource(source);
    return status;
}

} // namespace platform

#include <platform/core/Application.h>

#include <platform/core/DistributedNotificationCenter.h>
#include <platform/core/qt/UnixSignalNotifier.h>
#include <platform/defaults/qt/PortalAppearance.h>
#include <platform/statusbar/StatusBar.h>
#include <platform/statusbar/StatusNotifierHost.h>
#include <platform/time/SystemTimeZoneWatcher.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QIcon>
#include <QMetaObject>

#include <cstdio>
#include <cstdlib>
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

    enum class Ownership { Owned, OwnedByAnother, NoBus };

    // The application id on the session bus is the single-instance lock: the first process owns it, and
    // the panel item is registered under it.
    Ownership takeApplicationName()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected() || !bus.interface()) {
            std::fprintf(stderr, "Velmora: no session bus (%s); showing a tray icon instead of a panel item\n",
                qPrintable(bus.lastError().message()));
            return Ownership::NoBus;
        }
        QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus.interface()->registerService(
            applicationId, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
        if (!reply.isValid()) {
            std::fprintf(stderr, "Velmora: could not take the name %s on the session bus (%s)\n",
                qPrintable(applicationId), qPrintable(reply.error().message()));
            return Ownership::Owned;
        }
        return reply.value() == QDBusConnectionInterface::ServiceRegistered ? Ownership::Owned
                                                                            : Ownership::OwnedByAnother;
    }

} // namespace

int applicationMain(int argc, char** argv, const std::function<std::shared_ptr<ApplicationDelegate>()>& makeDelegate)
{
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
            std::fprintf(stderr, "Velmora: no display to show the clock on (DISPLAY and WAYLAND_DISPLAY are unset)\n");
            return 1;
        }
        ownApplication = std::make_unique<QApplication>(argumentCount, arguments.data());
    }
    QApplication::setQuitOnLastWindowClosed(false);
    QCoreApplication::setApplicationName(applicationId);
    QGuiApplication::setDesktopFileName(applicationId);
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/" VELMORA_APP_ID ".svg")));

    if (takeApplicationName() == Ownership::OwnedByAnother) {
        std::printf("Velmora is already running\n");
        std::fflush(stdout);
        return 0;
    }

    PortalAppearance appearance;
    appearance.start();
    DistributedNotificationCenter::defaultCenter();
    // Formatters and calendars follow the new zone by themselves; the announcement is for observers.
    SystemTimeZoneWatcher zoneWatcher([] {
        DistributedNotificationCenter::defaultCenter().deliverLocally(
            Notification { "NSSystemTimeZoneDidChangeNotification", std::nullopt });
    });

    StatusNotifierHost host;
    std::shared_ptr<StatusBar> bar = StatusBar::systemStatusBar();
    bar->setHost(&host);

    Application& application = Application::sharedApplication();
    application.setDelegate(makeDelegate());
    UnixSignalNotifier signalNotifier([] { Application::sharedApplication().terminate(nullptr); });

    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            if (auto delegate = Application::sharedApplication().delegate())
                delegate->applicationDidFinishLaunching(
                    Notification { "NSApplicationDidFinishLaunchingNotification", std::nullopt });
        },
        Qt::QueuedConnection);
    int status = QApplication::exec();

    // Menus and views are widgets: they go while the application object still exists.
    application.setDelegate(nullptr);
    bar->setHost(nullptr);
    bar.reset();
    StatusBar::setSystemStatusBar(nullptr);
    return status;
}

} // namespace platform

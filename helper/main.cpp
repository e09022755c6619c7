// velmora-helper: started at login by the autostart entry, it starts Velmora.
#include "LoginHelper.h"
#include "VelmoraLauncher.h"

#include <QCoreApplication>
#include <QDBusError>
#include <platform/core/FaultLine.h>
#include <platform/core/qt/CommandLine.h>

#include <cstdio>
#include <optional>

int main(int argc, char** argv)
{
    platform::CommandLine commandLine("velmora-helper", QStringLiteral("Starts Velmora at login."),
        platform::CommandLine::WindowSystemOptions::Refused);
    const QCommandLineOption timeout(QStringLiteral("timeout"),
        QStringLiteral("Quit after this many seconds at the latest (default 30)."), QStringLiteral("seconds"),
        QStringLiteral("30"));
    commandLine.addOption(timeout);
    // A status ends the run here, before an application object or a bus connection exists.
    if (std::optional<int> status = commandLine.process(argc, argv))
        return *status;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-helper"));

    bool valid = false;
    // Fractions are accepted, and both bounds are included: 0 and 86400 pass, while -1, 86401 or
    // "abc" end with status 2.
    const double seconds = commandLine.value(timeout).toDouble(&valid);
    if (!valid || seconds < 0 || seconds > 24 * 3600) {
        platform::reportFault("--timeout wants a number of seconds", "velmora-helper");
        return 2;
    }

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        // Nothing to wait for without a bus; Velmora itself copes with a second start.
        platform::reportFault("no session bus: " + bus.lastError().message().toStdString(), "velmora-helper");
        return VelmoraLauncher::launch() ? 0 : 1;
    }
    // Converted to whole milliseconds by cutting off the rest: 2.5 becomes 2500, and 0.0004
    // becomes 0, which quits as soon as the event loop runs.
    LoginHelper helper(bus, std::chrono::milliseconds(static_cast<long long>(seconds * 1000)));
    switch (helper.start()) {
    // Another helper is already doing the job, so this counts as success, not as an error.
    case LoginHelper::Start::AlreadyRunning:
        return 0;
    case LoginHelper::Start::Failed:
        return 1;
    case LoginHelper::Start::Running:
        break;
    }
    // Reached only after Running; the helper's timer and its notification slot are served from
    // this loop, and quit() makes it return 0.
    return app.exec();
}

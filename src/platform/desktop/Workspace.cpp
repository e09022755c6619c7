#include "Workspace.h"

#include <platform/desktop/qt/DesktopEntry.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QUrl>

#include <array>

namespace platform {

namespace {

    Workspace sharedInstance;

    const std::string dateAndTimePane = "/System/Library/PreferencePanes/DateAndTime.prefPane";
    constexpr int mimeQueryTimeoutMs = 3000;

    struct Program {
        const char* name;
        QStringList arguments;
    };

    struct SettingsProgram {
        QStringList desktops;
        Program program;
    };

    // Every program is started by its fixed name with fixed arguments, through exec, never a shell.
    bool start(const QString& name, const QStringList& arguments)
    {
        QString path = name.startsWith('/') ? name : QStandardPaths::findExecutable(name);
        if (path.isEmpty())
            return false;
        return QProcess::startDetached(path, arguments);
    }

    bool isInstalled(const char* name) { return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty(); }

    // The desktop entry that handles text/calendar, as the desktop's own file associations say.
    QString defaultCalendarHandler()
    {
        QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
        if (xdgMime.isEmpty())
            return {};
        QProcess query;
        query.start(xdgMime, { QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/calendar") });
        if (!query.waitForFinished(mimeQueryTimeoutMs) || query.exitStatus() != QProcess::NormalExit
            || query.exitCode() != 0) {
            query.kill();
            query.waitForFinished();
            return {};
        }
        return QString::fromUtf8(query.readAllStandardOutput()).split('\n').value(0).trimmed();
    }

    bool openCalendarApplication()
    {
        if (auto entry = DesktopEntry::withId(defaultCalendarHandler())) {
            QStringList command = entry->command();
            if (start(command.takeFirst(), command))
                return true;
        }
        const std::array<Program, 4> known { {
            { "gnome-calendar", {} },
            { "korganizer", {} },
            { "evolution", { QStringLiteral("--component=calendar") } },
            { "thunderbird", { QStringLiteral("-calendar") } },
        } };
        for (const Program& program : known) {
            if (isInstalled(program.name))
                return start(QString::fromLatin1(program.name), program.arguments);
        }
        return false;
    }

    // The settings of the desktop that runs come first; on another desktop, whichever is installed.
    bool openDateTimeSettings()
    {
        const std::array<SettingsProgram, 3> known { {
            { { QStringLiteral("GNOME"), QStringLiteral("Unity"), QStringLiteral("Budgie") },
                { "gnome-control-center", { QStringLiteral("datetime") } } },
            { { QStringLiteral("KDE") }, { "systemsettings", { QStringLiteral("kcm_clock") } } },
            { { QStringLiteral("MATE"), QStringLiteral("XFCE") }, { "time-admin", {} } },
        } };
        QStringList current = QProcessEnvironment::systemEnvironment()
                                  .value(QStringLiteral("XDG_CURRENT_DESKTOP"))
                                  .toUpper()
                                  .split(':', Qt::SkipEmptyParts);
        for (const SettingsProgram& settings : known) {
            bool matches = false;
            for (const QString& desktop : settings.desktops)
                matches = matches || current.contains(desktop.toUpper());
            if (matches && isInstalled(settings.program.name))
                return start(QString::fromLatin1(settings.program.name), settings.program.arguments);
        }
        for (const SettingsProgram& settings : known) {
            if (isInstalled(settings.program.name))
                return start(QString::fromLatin1(settings.program.name), settings.program.arguments);
        }
        return false;
    }

    // The desktop's opener gets the URL as one argument, and only for the schemes it should open for us.
    bool openWithDesktop(const QUrl& url, const QString& argument)
    {
        QString scheme = url.scheme().toLower();
        if (!url.isValid()
            || (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("file")))
            return false;
        return start(QStringLiteral("xdg-open"), { argument });
    }

} // namespace

Workspace& Workspace::sharedWorkspace() { return sharedInstance; }

bool Workspace::openURL(const URL& url)
{
    if (url.isFileURL()) {
        if (url.value() == dateAndTimePane)
            return openDateTimeSettings();
        QUrl file = QUrl::fromLocalFile(QString::fromStdString(url.value()));
        return openWithDesktop(file, file.toString(QUrl::FullyEncoded));
    }
    const QString text = QString::fromStdString(url.value());
    QUrl parsed(text);
    if (parsed.scheme().compare(QLatin1String("ical"), Qt::CaseInsensitive) == 0)
        return openCalendarApplication();
    // A well-formed address goes as written (re-encoding may change what a meeting service reads in it); one
    // that needs mending goes as Qt mends it.
    const bool wellFormed = QUrl(text, QUrl::StrictMode).isValid();
    return openWithDesktop(parsed, wellFormed ? text : parsed.toString(QUrl::FullyEncoded));
}

// Every well-known name on the user's session bus stands for an application of this user; unique
// names (":1.42") and the bus itself are no applications.
std::vector<RunningApplication> Workspace::runningApplications() const
{
    std::vector<RunningApplication> applications;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return applications;
    QDBusReply<QStringList> names = bus.interface()->registeredServiceNames();
    if (!names.isValid())
        return applications;
    for (const QString& name : names.value()) {
        if (name.startsWith(':') || name == QLatin1String("org.freedesktop.DBus"))
            continue;
        applications.emplace_back(name.toStdString());
    }
    return applications;
}

} // namespace platform

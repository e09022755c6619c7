#include "Workspace.h"

#include <platform/core/FaultLine.h>
#include <platform/core/LocalizedString.h>
#include <platform/desktop/UserNotificationCenter.h>
#include <platform/desktop/qt/DesktopEntry.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QUrl>

#include <string>
#include <vector>

namespace platform {

namespace {

    Workspace sharedInstance;

    constexpr int mimeQueryTimeoutMs = 3000;

    struct Program {
        const char* name;
        std::vector<const char*> arguments;
    };

    // A desktop's own programs for a task, and the package to install when none is there.
    struct DesktopPrograms {
        std::vector<const char*> desktops;
        std::vector<Program> programs;
        const char* package;
    };

    const Program evolutionCalendar { "evolution", { "--component=calendar" } };
    const Program thunderbirdCalendar { "thunderbird", { "-calendar" } };
    const Program orage { "orage", {} };

    // Each desktop's own calendar program comes first.
    const std::vector<DesktopPrograms> desktopCalendars {
        { { "GNOME", "UNITY", "BUDGIE" }, { { "gnome-calendar", {} } }, "gnome-calendar" },
        { { "KDE" }, { { "korganizer", {} }, { "merkuro-calendar", {} }, { "kalendar", {} } }, "korganizer" },
        { { "XFCE" }, { orage, evolutionCalendar }, "orage" },
        { { "MATE" }, { evolutionCalendar, orage }, "evolution" },
    };
    // Then the handler of calendar files, when it opens without one; then these, in this order. Evolution and
    // Thunderbird open their mail without their options.
    const std::vector<Program> knownCalendars { { "gnome-calendar", {} }, { "korganizer", {} },
        { "merkuro-calendar", {} }, { "kalendar", {} }, evolutionCalendar, thunderbirdCalendar, orage };
    const char* const anyCalendarPackage = "gnome-calendar";

    // MATE and Xfce have no date and time settings of their own; GNOME's system tools serve both.
    const std::vector<DesktopPrograms> desktopDateTimeSettings {
        { { "GNOME", "UNITY", "BUDGIE" }, { { "gnome-control-center", { "datetime" } } }, "gnome-control-center" },
        { { "KDE" }, { { "systemsettings", { "kcm_clock" } } }, "systemsettings" },
        { { "MATE" }, { { "mate-time-admin", {} }, { "time-admin", {} } }, "gnome-system-tools" },
        { { "XFCE" }, { { "xfce4-time-admin", {} }, { "time-admin", {} } }, "gnome-system-tools" },
    };
    const char* const anyDateTimePackage = "gnome-control-center";

    // Every program is started by its fixed name with fixed arguments, through exec, never a shell.
    bool start(const QString& name, const QStringList& arguments)
    {
        QString path = name.startsWith('/') ? name : QStandardPaths::findExecutable(name);
        if (path.isEmpty())
            return false;
        return QProcess::startDetached(path, arguments);
    }

    // The first of the programs that is installed and starts.
    bool startFirst(const std::vector<Program>& programs)
    {
        for (const Program& program : programs) {
            QStringList arguments;
            for (const char* argument : program.arguments)
                arguments.append(QString::fromLatin1(argument));
            if (start(QString::fromLatin1(program.name), arguments))
                return true;
        }
        return false;
    }

    // The desktops of the session, most specific first ("ubuntu:GNOME").
    const DesktopPrograms* programsOfThisDesktop(const std::vector<DesktopPrograms>& table)
    {
        const QStringList current = QProcessEnvironment::systemEnvironment()
                                        .value(QStringLiteral("XDG_CURRENT_DESKTOP"))
                                        .toUpper()
                                        .split(':', Qt::SkipEmptyParts);
        for (const QString& desktop : current) {
            for (const DesktopPrograms& programs : table) {
                for (const char* name : programs.desktops) {
                    if (desktop == QLatin1String(name))
                        return &programs;
                }
            }
        }
        return nullptr;
    }

    // What could not be opened, and what to install: in a notification of the desktop (in the user's
    // language), and in one line, which is all there is without a notification server.
    void tellNothingToOpenWith(const std::string& english, const std::string& title, const std::string& package)
    {
        reportFault(english + ": install the package " + package);
        std::string body = localizedString("To open it, install the package %1.");
        if (const std::size_t placeholder = body.find("%1"); placeholder != std::string::npos)
            body.replace(placeholder, 2, package);
        UserNotificationCenter::defaultUserNotificationCenter().deliverNotification(
            UserNotification { title, body, {} }, [](const std::string&) {});
    }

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
        const DesktopPrograms* own = programsOfThisDesktop(desktopCalendars);
        if (own && startFirst(own->programs))
            return true;
        if (auto entry = DesktopEntry::withId(defaultCalendarHandler()); entry && entry->opensWithoutFile()) {
            QStringList command = entry->command();
            if (start(command.takeFirst(), command))
                return true;
        }
        if (startFirst(knownCalendars))
            return true;
        tellNothingToOpenWith(
            "no calendar program", localizedString("No calendar program"), own ? own->package : anyCalendarPackage);
        return false;
    }

    // The settings of the desktop that runs; on another desktop, whichever is installed.
    bool openDateTimeSettings()
    {
        const DesktopPrograms* own = programsOfThisDesktop(desktopDateTimeSettings);
        std::vector<Program> candidates;
        for (const DesktopPrograms& programs : desktopDateTimeSettings) {
            if (!own || own == &programs)
                candidates.insert(candidates.end(), programs.programs.begin(), programs.programs.end());
        }
        if (startFirst(candidates))
            return true;
        tellNothingToOpenWith("no date and time settings", localizedString("No date and time settings"),
            own ? own->package : anyDateTimePackage);
        return false;
    }

    // The desktop's opener gets the URL as one argument, and only for the schemes it should open for us.
    bool openWithDesktop(const QUrl& url, const QString& argument)
    {
        QString scheme = url.scheme().toLower();
        if (!url.isValid()
            || (scheme != QLatin1String("http") && scheme != QLatin1String("https")
                && scheme != QLatin1String("file"))) {
            reportFault("cannot open the link: not a well-formed http, https or file address");
            return false;
        }
        if (static_cast<std::size_t>(argument.toUtf8().size()) > Workspace::longestURL) {
            reportFault("cannot open the link: longer than " + std::to_string(Workspace::longestURL)
                + " bytes, more than a program can be given");
            return false;
        }
        if (start(QStringLiteral("xdg-open"), { argument }))
            return true;
        tellNothingToOpenWith("cannot open the link", localizedString("Cannot open the link"), "xdg-utils");
        return false;
    }

} // namespace

Workspace& Workspace::sharedWorkspace() { return sharedInstance; }

bool Workspace::openURL(const URL& url)
{
    if (url.isFileURL()) {
        if (url.value() == DateAndTimeSettingsPath)
            return openDateTimeSettings();
        QUrl file = QUrl::fromLocalFile(QString::fromStdString(url.value()));
        return openWithDesktop(file, file.toString(QUrl::FullyEncoded));
    }
    const QString text = QString::fromStdString(url.value());
    QUrl parsed(text);
    if (parsed.scheme().compare(QUrl(QLatin1String(CalendarApplicationURL)).scheme(), Qt::CaseInsensitive) == 0)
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

#include "XdgAutostart.h"

#include <platform/core/Bundle.h>
#include <platform/core/FaultLine.h>
#include <platform/core/FileSystem.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace platform {

namespace {

    const QString mainGroup = QStringLiteral("[Desktop Entry]");

    // The keys this program writes; the user's other lines, and these keys in other groups or languages, stay.
    constexpr std::array managedKeys { "Type", "Name", "Exec", "Terminal", "NoDisplay", "Hidden",
        "X-GNOME-Autostart-enabled" };

    bool isManagedLine(const QString& line)
    {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            return false;
        const QString key = line.left(equals).trimmed();
        for (const char* managed : managedKeys) {
            if (key == QLatin1String(managed))
                return true;
        }
        return false;
    }

    // Far above any real desktop entry.
    constexpr std::int64_t entrySizeLimit = 1024 * 1024;

    bool fail(const std::string& path, const std::string& reason)
    {
        reportFault("cannot update the autostart entry " + path + ": " + reason);
        return false;
    }

    bool isFileName(const std::string& identifier)
    {
        return !identifier.empty() && identifier.front() != '.' && identifier.find('/') == std::string::npos;
    }

    // Where the helper of this program is: beside the running executable (an installation, wherever it lies,
    // or a build tree), else where it was configured to be installed, else in the tree it was built in.
    std::string helperOfThisProgram()
    {
        const QDir executableDirectory(QString::fromStdString(Bundle::mainBundle().executableDirectory()));
        const std::array candidates { executableDirectory.filePath(QStringLiteral("velmora-helper")),
            QStringLiteral(VELMORA_HELPER_PATH), QStringLiteral(VELMORA_HELPER_BUILD_PATH) };
        for (const QString& candidate : candidates) {
            const QFileInfo info(candidate);
            if (info.isFile() && info.isExecutable())
                return info.absoluteFilePath().toStdString();
        }
        return VELMORA_HELPER_PATH;
    }

    // The helper by its name when PATH finds this very helper: the session then finds it wherever an upgrade
    // moves the installation to.
    std::string helperCommand(const std::string& path)
    {
        const QString onPath = QStandardPaths::findExecutable(QStringLiteral("velmora-helper"));
        const QString canonical = QFileInfo(QString::fromStdString(path)).canonicalFilePath();
        return !onPath.isEmpty() && QFileInfo(onPath).canonicalFilePath() == canonical ? "velmora-helper" : path;
    }

} // namespace

XdgAutostart::XdgAutostart(std::string folder, std::string helper)
    : folder_(std::move(folder))
    , helper_(std::move(helper))
{
}

XdgAutostart XdgAutostart::forCurrentUser()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return XdgAutostart(
        QDir(config).filePath(QStringLiteral("autostart")).toStdString(), helperCommand(helperOfThisProgram()));
}

std::string XdgAutostart::entryPath(const std::string& identifier) const
{
    return folder_ + "/" + identifier + ".desktop";
}

bool XdgAutostart::setEnabled(const std::string& identifier, bool enabled) const
{
    if (!isFileName(identifier))
        return fail(entryPath(identifier), "not a valid identifier");
    return enabled ? writeEntry(identifier) : removeEntry(identifier);
}

std::string XdgAutostart::execValue(const std::string& program)
{
    // First the quoting of the command line, then the escapes of a string value, so a backslash in the
    // path ends up as four. A percent sign is doubled; but GLib looks for the program under its name before
    // the doubling is undone, and gives up on the entry when it finds none, so such a path goes to env,
    // which GLib finds.
    std::string quoted = program.find('%') == std::string::npos ? "\"" : "env \"";
    for (char c : program) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
        if (c == '%')
            quoted += '%';
    }
    quoted += '"';
    std::string value;
    for (char c : quoted) {
        switch (c) {
        case '\\':
            value += "\\\\";
            break;
        case '\n':
            value += "\\n";
            break;
        case '\t':
            value += "\\t";
            break;
        case '\r':
            value += "\\r";
            break;
        default:
            value += c;
        }
    }
    return value;
}

bool XdgAutostart::writeEntry(const std::string& identifier) const
{
    const std::string path = entryPath(identifier);
    if (auto failure = FileSystem::makePrivateFolders(folder_))
        return fail(path, "the folder cannot be created: " + *failure);

    QStringList existing;
    const FileSystem::Contents current = FileSystem::readFile(path, entrySizeLimit);
    // An entry that cannot be read is not replaced: the user's own lines in it would be lost.
    if (!current.text && current.error != ENOENT)
        return fail(path, current.problem);
    if (current.text) {
        existing = QString::fromStdString(*current.text).split(u'\n');
        if (!existing.isEmpty() && existing.last().isEmpty())
            existing.removeLast();
    }

    const QStringList ours { QStringLiteral("Type=Application"), QStringLiteral("Name=Velmora"),
        QStringLiteral("Exec=") + QString::fromStdString(execValue(helper_)), QStringLiteral("Terminal=false"),
        QStringLiteral("NoDisplay=true"), QStringLiteral("Hidden=false"),
        QStringLiteral("X-GNOME-Autostart-enabled=true") };
    const bool hasMainGroup = std::any_of(
        existing.cbegin(), existing.cend(), [](const QString& line) { return line.trimmed() == mainGroup; });
    QStringList lines;
    bool written = false;
    bool inMainGroup = false;
    for (const QString& line : existing) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u'[')) {
            // A new main group goes before any other group, after the leading comments.
            if (!hasMainGroup && !written) {
                lines << mainGroup << ours;
                written = true;
            }
            inMainGroup = trimmed == mainGroup;
            lines << line;
            if (inMainGroup && !written) {
                lines << ours;
                written = true;
            }
            continue;
        }
        if (!(inMainGroup && isManagedLine(trimmed)))
            lines << line;
    }
    if (!written)
        lines << mainGroup << ours;

    if (auto failure = FileSystem::replaceFile(path, (lines.join(u'\n') + u'\n').toStdString(), FileAccess::Everyone))
        return fail(path, *failure);
    return true;
}

bool XdgAutostart::removeEntry(const std::string& identifier) const
{
    const std::string path = entryPath(identifier);
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return fail(path, std::strerror(errno));
    return true;
}

} // namespace platform

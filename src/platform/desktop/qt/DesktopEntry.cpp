#include "DesktopEntry.h"

#include <platform/core/FileSystem.h>

#include <QStandardPaths>

namespace platform {

namespace {

    // The string escapes that every value may use (\s, \n, \t, \r, \\).
    QString unescapeValue(const QString& value)
    {
        QString result;
        for (qsizetype i = 0; i < value.size(); ++i) {
            QChar c = value[i];
            // A backslash at the very end has nothing to escape and stays as it is.
            if (c != '\\' || i + 1 == value.size()) {
                result += c;
                continue;
            }
            QChar next = value[++i];
            switch (next.unicode()) {
            case 's':
                result += ' ';
                break;
            case 'n':
                result += '\n';
                break;
            case 't':
                result += '\t';
                break;
            case 'r':
                result += '\r';
                break;
            case '\\':
                result += '\\';
                break;
            // An unknown escape keeps both characters, since the backslash may belong to the
            // quoting that splitExec reads afterwards.
            default:
                result += '\\';
                result += next;
            }
        }
        return result;
    }

    // Splits an Exec value into arguments: spaces separate them; inside double quotes, a backslash escapes
    // the next character.
    std::optional<QStringList> splitExec(const QString& exec)
    {
        QStringList arguments;
        QString current;
        // Tells a started argument from a gap, so two spaces in a row add no empty argument.
        // Quotes may open in the middle of a word: a"b c"d is the one argument ab cd.
        bool inArgument = false;
        bool quoted = false;
        for (qsizetype i = 0; i < exec.size(); ++i) {
            QChar c = exec[i];
            if (quoted) {
                if (c == '\\' && i + 1 < exec.size())
                    current += exec[++i];
                else if (c == '"')
                    quoted = false;
                else
                    current += c;
            } else if (c == '"') {
                quoted = true;
                inArgument = true;
            } else if (c == ' ' || c == '\t') {
                if (inArgument)
                    arguments.append(current);
                current.clear();
                inArgument = false;
            } else {
                current += c;
                inArgument = true;
            }
        }
        // A quote left open makes the whole value unusable, rather than guessing where the
        // argument ends.
        if (quoted)
            return std::nullopt;
        if (inArgument)
            arguments.append(current);
        return arguments;
    }

    // Whether an argument holds a field code for files or URLs (%f, %F, %u, %U; "%%f" is a percent sign).
    bool namesFiles(const QStringList& arguments)
    {
        for (const QString& argument : arguments) {
            for (qsizetype i = 0; i + 1 < argument.size(); ++i) {
                if (argument[i] != '%')
                    continue;
                const QChar code = argument[++i];
                if (code == 'f' || code == 'F' || code == 'u' || code == 'U')
                    return true;
            }
        }
        return false;
    }

    // Field codes: those for files and URLs stand for nothing (no file is given), %% is a percent sign, and
    // the icon, name and location codes are dropped as well; an argument that was only a code disappears.
    QStringList withoutFieldCodes(const QStringList& arguments)
    {
        // Runs on arguments already split, so dropping a code never joins or divides them:
        // --name=%c becomes --name=, %U disappears, and 100%% becomes 100%.
        QStringList result;
        for (const QString& argument : arguments) {
            QString expanded;
            bool onlyCodes = true;
            for (qsizetype i = 0; i < argument.size(); ++i) {
                // A percent sign at the end of an argument starts no code and is kept.
                if (argument[i] == '%' && i + 1 < argument.size()) {
                    QChar code = argument[++i];
                    if (code == '%') {
                        expanded += '%';
                        onlyCodes = false;
                    }
                    continue;
                }
                expanded += argument[i];
                onlyCodes = false;
            }
            if (!onlyCodes)
                result.append(expanded);
        }
        return result;
    }

} // namespace

std::optional<DesktopEntry> DesktopEntry::withId(const QString& id)
{
    // Only a bare file name passes, as a slash could lead out of the applications folders.
    if (!id.endsWith(QLatin1String(".desktop")) || id.contains('/') || id.startsWith('.'))
        return std::nullopt;
    // The user's own folder is searched before the system's, so an entry there replaces one with
    // the same id.
    QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
    // Far above any real entry.
    constexpr std::int64_t entrySizeLimit = 1024 * 1024;
    const FileSystem::Contents file = FileSystem::readFile(path.toStdString(), entrySizeLimit);
    if (path.isEmpty() || !file.text)
        return std::nullopt;
    return fromText(QString::fromStdString(*file.text));
}

std::optional<DesktopEntry> DesktopEntry::fromText(const QString& text)
{
    bool inMainGroup = false;
    std::optional<QString> exec;
    bool shown = true;
    for (const QString& rawLine : text.split('\n')) {
        QString line = rawLine.trimmed();
        if (line.startsWith('[')) {
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inMainGroup || line.startsWith('#'))
            continue;
        qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        QString key = line.left(equals).trimmed();
        QString value = line.mid(equals + 1).trimmed();
        if (key == QLatin1String("Hidden") && value == QLatin1String("true"))
            return std::nullopt;
        if (key == QLatin1String("Exec"))
            exec = value;
        if (key == QLatin1String("NoDisplay"))
            shown = value != QLatin1String("true");
    }
    if (!exec)
        return std::nullopt;
    auto arguments = splitExec(unescapeValue(*exec));
    if (!arguments)
        return std::nullopt;
    DesktopEntry entry;
    entry.command_ = withoutFieldCodes(*arguments);
    entry.shown_ = shown;
    entry.takesFiles_ = namesFiles(*arguments);
    if (entry.command_.isEmpty())
        return std::nullopt;
    return entry;
}

} // namespace platform

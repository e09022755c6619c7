/*
 * Takes the first list of paths that is set, even an empty one, and makes its entries absolute at
 * each call, so relative paths follow the process's current directory.
 */
#include "CalendarSourcePaths.h"

#include <platform/defaults/UserDefaults.h>

#include <QDir>
#include <QStandardPaths>

namespace platform {

std::optional<std::vector<std::string>> CalendarSourcePaths::override_;

void CalendarSourcePaths::override(const std::optional<std::vector<std::string>>& paths) { override_ = paths; }

std::string CalendarSourcePaths::defaultFolder()
{
    return (QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/velmora/calendars").toStdString();
}

std::vector<std::string> CalendarSourcePaths::current()
{
    if (override_)
        return resolved(*override_);
    if (std::optional<std::vector<std::string>> paths
        = UserDefaults::standardUserDefaults()->stringArrayForKey("calendarPaths"))
        return resolved(*paths);
    return { defaultFolder() };
}

std::vector<std::string> CalendarSourcePaths::resolved(const std::vector<std::string>& paths)
{
    std::vector<std::string> result;
    for (const std::string& path : paths) {
        // Resolved like the others, an empty entry would become the current directory itself.
        if (path.empty())
            continue;
        QString text = QString::fromStdString(path);
        // Only the process's own home is expanded: with home "/home/a", "~/cal" becomes "/home/a"
        // + "/cal", while "~b/cal" stays a relative path.
        if (text == "~" || text.startsWith("~/"))
            text = QDir::homePath() + text.mid(1);
        result.push_back(QDir::cleanPath(QDir::current().absoluteFilePath(text)).toStdString());
    }
    return result;
}

} // namespace platform

#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// Where the calendars are: the paths a tool set for this process, else the store's "calendarPaths" (a
// list of folders or files, a leading "~" meaning the home folder), else $XDG_DATA_HOME/velmora/calendars.
// Read anew at every fetch. Main thread only.
class CalendarSourcePaths {
public:
    static std::vector<std::string> current();
    static void override(const std::optional<std::vector<std::string>>& paths);
    static std::string defaultFolder();

private:
    static std::vector<std::string> resolved(const std::vector<std::string>& paths);

    static std::optional<std::vector<std::string>> override_;
};

} // namespace platform

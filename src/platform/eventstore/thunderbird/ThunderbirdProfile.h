#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Which of the user's Thunderbird profiles holds the calendars Velmora shows: the default one, as
// profiles.ini names it.
class ThunderbirdProfile {
public:
    // Where Thunderbird keeps its profiles under the home folder, in the order they are looked at: the
    // distribution's package, Flatpak's and Snap's.
    static std::vector<std::string> roots(const std::string& home);
    // The folder of the first root's default profile that exists; none when there is no profile at all.
    static std::optional<std::string> find(const std::vector<std::string>& roots);
    // The default profile that one root's profiles.ini names, as a path (the folder need not exist): the
    // default of its first Install section (what the installed Thunderbird starts with), else the profile
    // marked Default=1, else the only or first profile.
    static std::optional<std::string> defaultOf(const std::string& root, std::string_view profilesIni);
};

} // namespace platform

#pragma once

#include <string>

namespace platform {

// Login items as XDG autostart entries: <folder>/<identifier>.desktop starts the helper at login.
class XdgAutostart final {
public:
    // helper: the helper's path, or its name when PATH finds it.
    XdgAutostart(std::string folder, std::string helper);
    // $XDG_CONFIG_HOME/autostart and the helper of this installation (or of this build).
    static XdgAutostart forCurrentUser();

    // Writes the entry (keeping what the user added to an existing one) or removes it. A failure is told
    // in one line on standard error and returns false.
    bool setEnabled(const std::string& identifier, bool enabled) const;
    std::string entryPath(const std::string& identifier) const;

    // The Exec value that runs exactly this program, quoted and escaped as desktop entries require.
    static std::string execValue(const std::string& program);

private:
    bool writeEntry(const std::string& identifier) const;
    bool removeEntry(const std::string& identifier) const;

    std::string folder_;
    std::string helper_;
};

} // namespace platform

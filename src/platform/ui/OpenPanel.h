#pragma once

#include <optional>
#include <string>

namespace platform {

// Asks the user for an existing folder or file, in a modal dialog that starts in the home folder.
// Nothing when the user cancels.
class OpenPanel {
public:
    static std::optional<std::string> chooseFolder(const std::string& title);
    // filter: the names offered, such as "*.ics".
    static std::optional<std::string> chooseFile(const std::string& title, const std::string& filter = "*.ics");
    // Asks for one line of text, such as an address; nothing when the user cancels or enters nothing.
    static std::optional<std::string> enterText(const std::string& title, const std::string& prompt);
};

} // namespace platform

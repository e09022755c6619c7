#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// One thing to choose in a search panel.
struct SearchChoice {
    std::string title;
    // Shown after the title, greyed.
    std::string detail;
    // Found by these too (a name in another language), though not shown.
    std::vector<std::string> terms;
    // What choosing it gives.
    std::string value;
};

// Asks the user for one of many choices, in a modal dialog with a search field over the list: the list shows
// the choices whose title, detail or terms hold the typed text at the start of a word, whatever the case and
// accents ("sao" finds "São Paulo", "tok" Tokyo but not Vostok). Nothing when the user cancels.
class SearchPanel {
public:
    static std::optional<std::string> choose(
        const std::string& title, const std::string& prompt, const std::vector<SearchChoice>& choices);
    // The indexes of the choices the text finds, in their order; all for an empty text.
    static std::vector<std::size_t> matching(const std::vector<SearchChoice>& choices, const std::string& text);
};

} // namespace platform

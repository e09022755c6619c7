#pragma once

#include <platform/defaults/UserDefaults.h>
#include <platform/ui/ListView.h>
#include <platform/ui/SearchPanel.h>

#include <memory>
#include <string>
#include <vector>

// The preferences' list of world clocks: the zones of worldClocks by their places, in the order they were
// added; Add… picks a place from every zone ICU knows, Remove takes the selected one out.
class WorldClockList {
public:
    explicit WorldClockList(std::shared_ptr<platform::UserDefaults> prefs);

    void show(const std::weak_ptr<platform::ListView>& list) const;
    // Asks for a place and adds its zone at the end (once).
    void add(const std::weak_ptr<platform::ListView>& list);
    void removeSelected(const std::weak_ptr<platform::ListView>& list);
    // Every place to choose from: its name in the interface's language, its zone, and its English name.
    static std::vector<platform::SearchChoice> choices();
    void addZone(const std::string& zone);

private:
    // What the store holds, known zones or not.
    std::vector<std::string> storedList() const;
    void store(const std::vector<std::string>& zones);

    std::shared_ptr<platform::UserDefaults> prefs_;
};

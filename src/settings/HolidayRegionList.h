#pragma once

#include <platform/defaults/UserDefaults.h>
#include <platform/ui/PopUpButton.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The preferences' pop-up of holiday regions: "None", the interface's own region when there is data for it,
// then every region with data by its name in the interface's language.
class HolidayRegionList {
public:
    explicit HolidayRegionList(std::shared_ptr<platform::UserDefaults> prefs);

    // Fills the pop-up and selects the stored region (None while it is absent or has no data).
    void show(const std::weak_ptr<platform::PopUpButton>& popUp);
    // Stores the picked region, or removes the preference for None.
    void regionPicked(const std::weak_ptr<platform::PopUpButton>& popUp);
    // The region of each item of the pop-up as last shown; none for None.
    const std::vector<std::optional<std::string>>& regions() const { return regions_; }

private:
    std::shared_ptr<platform::UserDefaults> prefs_;
    std::vector<std::optional<std::string>> regions_;
};

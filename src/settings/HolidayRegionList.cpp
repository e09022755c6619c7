/*
 * Fills a pop-up with region names and maps the picked index back to a region code for the store.
 * show() builds the titles and regions_ side by side, one entry each per item, and regionPicked()
 * looks the selection up in regions_, so before the first show() a pick stores nothing.
 */
#include "HolidayRegionList.h"

#include "PreferenceKeys.h"

#include <platform/core/LocalizedString.h>
#include <platform/time/HolidayCalendar.h>

#include <algorithm>

using namespace platform;

HolidayRegionList::HolidayRegionList(std::shared_ptr<UserDefaults> prefs)
    : prefs_(std::move(prefs))
{
}

void HolidayRegionList::show(const std::weak_ptr<PopUpButton>& weakPopUp)
{
    auto popUp = weakPopUp.lock();
    if (!popUp)
        return;
    std::vector<std::pair<std::string, std::string>> named;
    for (const std::string& region : HolidayCalendar::knownRegions())
        named.emplace_back(HolidayCalendar::localizedRegionName(region), region);
    // The name comes first in each pair, so the order is by name, with the code only breaking
    // ties.
    std::sort(named.begin(), named.end());
    std::vector<std::string> titles { platform::localizedString("None") };
    regions_ = { std::nullopt };
    std::optional<std::string> own = HolidayCalendar::currentRegion();
    if (own && std::any_of(named.begin(), named.end(), [&](const auto& entry) { return entry.second == *own; })) {
        titles.push_back(HolidayCalendar::localizedRegionName(*own));
        regions_.push_back(own);
    }
    for (const auto& [title, region] : named) {
        titles.push_back(title);
        regions_.push_back(region);
    }
    popUp->removeAllItems();
    popUp->addItemsWithTitles(titles);
    auto stored = prefs_->stringForKey(settings::holidayRegion);
    // An absent preference is nullopt and so finds None at index 0; the interface's own region is
    // found at index 1, before its second place in the sorted part.
    auto shown = std::find(regions_.begin(), regions_.end(), stored);
    popUp->selectItemAtIndex(shown == regions_.end() ? 0 : static_cast<std::size_t>(shown - regions_.begin()));
}

void HolidayRegionList::regionPicked(const std::weak_ptr<PopUpButton>& weakPopUp)
{
    auto popUp = weakPopUp.lock();
    auto index = popUp ? popUp->indexOfSelectedItem() : std::nullopt;
    if (!index || *index >= regions_.size())
        return;
    if (const auto& region = regions_[*index])
        prefs_->setObject(*region, settings::holidayRegion);
    else
        prefs_->removeObjectForKey(settings::holidayRegion);
}

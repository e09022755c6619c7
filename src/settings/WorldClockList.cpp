/*
 * Keeps the world clock zones in the settings store and shows them in a list view. No copy is held
 * between calls: an addition or removal reads the stored array, changes it and writes it back
 * whole, then the view is filled again from the store. Row k of the view therefore stands for
 * entry k of the array.
 */
#include "WorldClockList.h"

#include "PreferenceKeys.h"

#include <platform/core/LocalizedString.h>
#include <platform/time/TimeZone.h>
#include <platform/time/TimeZoneNames.h>

#include <algorithm>

using namespace platform;

WorldClockList::WorldClockList(std::shared_ptr<UserDefaults> prefs)
    : prefs_(std::move(prefs))
{
}

void WorldClockList::show(const std::weak_ptr<ListView>& list) const
{
    auto shown = list.lock();
    if (!shown)
        return;
    std::vector<std::string> zones = storedList();
    std::vector<std::string> cities = TimeZoneNames::exemplarCities(zones);
    std::vector<ListItem> items;
    // A zone this system does not know stays listed, greyed, until it is removed.
    for (std::size_t k = 0; k < zones.size(); ++k)
        items.push_back(
            ListItem { .text = cities[k] + " \u2014 " + zones[k], .marked = !TimeZone::isKnownTimeZone(zones[k]) });
    shown->setItems(items);
}

std::vector<SearchChoice> WorldClockList::choices()
{
    std::vector<std::string> zones = TimeZoneNames::knownPlaceZoneNames();
    std::vector<std::string> cities = TimeZoneNames::exemplarCities(zones);
    std::vector<std::string> english = TimeZoneNames::exemplarCities(zones, std::string("en"));
    std::vector<SearchChoice> found;
    for (std::size_t k = 0; k < zones.size(); ++k)
        found.push_back(SearchChoice { cities[k], zones[k], { english[k] }, zones[k] });
    // The sort is by title alone, so places with equal titles come in no fixed order.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.title < b.title; });
    return found;
}

void WorldClockList::add(const std::weak_ptr<ListView>& list)
{
    auto zone = SearchPanel::choose(
        platform::localizedString("Add World Clock"), platform::localizedString("City or time zone:"), choices());
    // Without a choice, neither the store nor the view is touched.
    if (!zone)
        return;
    addZone(*zone);
    show(list);
}

std::vector<std::string> WorldClockList::storedList() const
{
    return prefs_->stringArrayForKey(settings::worldClocks).value_or(std::vector<std::string> {});
}

void WorldClockList::addZone(const std::string& zone)
{
    std::vector<std::string> zones = storedList();
    // Zones match by their exact text. A zone already listed keeps its place, and the unchanged
    // list is written again.
    if (std::find(zones.begin(), zones.end(), zone) == zones.end())
        zones.push_back(zone);
    store(zones);
}

void WorldClockList::removeSelected(const std::weak_ptr<ListView>& list)
{
    auto shown = list.lock();
    if (!shown)
        return;
    const std::optional<std::size_t> index = shown->selectedIndex();
    std::vector<std::string> zones = storedList();
    // The index comes from the view but the array from the store, so the bound is checked before
    // erasing: with two zones stored, index 2 changes nothing.
    if (!index || *index >= zones.size())
        return;
    zones.erase(zones.begin() + static_cast<std::ptrdiff_t>(*index));
    store(zones);
    show(list);
}

void WorldClockList::store(const std::vector<std::string>& zones)
{
    // An emptied list takes its key out of the store, which storedList reads as an empty list
    // again.
    if (zones.empty())
        prefs_->removeObjectForKey(settings::worldClocks);
    else
        prefs_->setObject(zones, settings::worldClocks);
}

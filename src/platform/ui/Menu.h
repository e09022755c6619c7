#pragma once

#include "MenuItem.h"
#include <platform/core/Geometry.h>
#include <platform/core/Object.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class MenuDelegate;

// A menu shown as a popup (a real QMenu). menuWillOpen reaches the delegate before every showing; while
// it is shown the run loop is in its tracking mode. Actions without a target go to the application's
// delegate, and choosing a command closes the menu.
class Menu : public Object, public std::enable_shared_from_this<Menu> {
public:
    Menu();
    ~Menu() override;
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    void setMinimumWidth(double width);
    double minimumWidth() const;
    std::shared_ptr<MenuItem> addItemWithTitle(
        const std::string& title, const std::optional<Selector>& action, const std::string& keyEquivalent);
    void addItem(const std::shared_ptr<MenuItem>& item);
    void insertItem(const std::shared_ptr<MenuItem>& item, std::size_t index);
    // Leaves the menu unchanged when the item is not in it.
    void removeItem(const std::shared_ptr<MenuItem>& item);
    std::optional<std::size_t> indexOfItem(const std::shared_ptr<MenuItem>& item) const;
    const std::vector<std::shared_ptr<MenuItem>>& items() const;
    void setDelegate(const std::weak_ptr<MenuDelegate>& delegate);
    // Told after every change of the items: one inserted or removed, an item's view or plain items
    // replaced. An observer is known by its address.
    void addObserver(const void* observer, std::function<void()> itemsChanged);
    void removeObserver(const void* observer);

    // Opens the menu from a click on a panel at a screen point in pixels (y down, as the desktop gives
    // click positions): beside the point and inside the screen's work area, so never over a panel;
    // downward in the upper half of the screen, upward in the lower half. Returns at once; the menu is
    // tracked by the event loop.
    void popUpAtScreenPoint(int x, int y);
    // Opens the menu from a click on a panel item, with the point the panel sent (Activate): a point on the
    // screen, or one relative to the item or its panel, where the pointer stands in for it.
    void popUpFromPanelClick(int x, int y);
    // Opens the menu at the pointer, for clicks on the item that reach the program without a point.
    void popUpAtPointer();
    // How tall the item's view may grow with the menu still inside the work area of the screen it opens on (the
    // primary screen before it has opened): the work area's height less the other items' heights.
    double availableHeightForItem(const std::shared_ptr<MenuItem>& item) const;
    // Runs what an opening runs (menuWillOpen and the tracking mode) without showing a window.
    void openOffscreen();
    void cancelTracking();
    bool isTracking() const;
    // Chooses an item as a click on it would.
    void performActionForItemAtIndex(std::size_t index);

    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace platform

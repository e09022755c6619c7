#pragma once

#include "SettledPaintFilter.h"
#include <platform/ui/Menu.h>

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QScreen>

#include <memory>

namespace platform {

// The menu's items beside the QMenu that shows them: one action for each item, in the same order.
class XwaylandPopup;
class PopupGrab;

struct Menu::Impl {
    explicit Impl(Menu& menu);
    ~Impl();

    Menu& menu;
    // The receiver of the QMenu's signals, so that they stop before the menu goes.
    QObject signalContext;
    SettledPaintFilter settledPaint;
    std::unique_ptr<QMenu> qmenu;
    // How the menu shows under Xwayland; made at its first showing there.
    std::unique_ptr<XwaylandPopup> xwaylandPopup;
    // Its hold of the keyboard and pointer on X11; made at its first showing there.
    std::unique_ptr<PopupGrab> grab;
    std::vector<std::shared_ptr<MenuItem>> items;
    std::vector<QAction*> actions;
    double minimumWidth = 0;
    std::weak_ptr<MenuDelegate> delegate;
    std::vector<std::pair<const void*, std::function<void()>>> observers;
    // From menuWillOpen to the closing, shown or offscreen.
    bool tracking = false;
    // The screen of the latest opening from a point.
    QPointer<QScreen> screen;

    void insertAction(const std::shared_ptr<MenuItem>& item, std::size_t index);
    void removeAction(std::size_t index);
    // The item's view was replaced: the item shows the new one.
    void itemViewChanged(const MenuItem& item);
    // Tells the observers.
    void itemsChanged();
    void willOpen();
    void didClose();
    // Sizes the items with views to their views' frames, as they are after menuWillOpen.
    void fitItemViews();
    void dispatch(const std::shared_ptr<MenuItem>& item);

private:
    QAction* makeAction(const std::shared_ptr<MenuItem>& item);
};

} // namespace platform

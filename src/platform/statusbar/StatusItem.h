#pragma once

#include "StatusBarButton.h"

#include <functional>
#include <memory>

namespace platform {

class Menu;

inline constexpr double StatusItemVariableLength = -1.0;

// One item in the panel. Its button may be absent (a status bar without a host gives one all the same).
class StatusItem : public std::enable_shared_from_this<StatusItem> {
public:
    explicit StatusItem(double length);
    ~StatusItem();
    StatusItem(const StatusItem&) = delete;
    StatusItem& operator=(const StatusItem&) = delete;

    double length() const { return length_; }
    const std::shared_ptr<StatusBarButton>& button() const { return button_; }
    void setMenu(const std::shared_ptr<Menu>& menu);
    const std::shared_ptr<Menu>& menu() const { return menu_; }
    // Told when the item gets another menu and when the items of its menu change (the exported menu
    // follows them). Only one observer: the host that shows the item.
    void setMenuObserver(std::function<void()> menuChanged);
    // Opens a menu as a click on the item does, at the pointer: for clicks that reach the program
    // through a menu the panel drew itself.
    void popUpStatusItemMenu(const std::shared_ptr<Menu>& menu);

private:
    double length_;
    std::shared_ptr<StatusBarButton> button_;
    std::shared_ptr<Menu> menu_;
    std::function<void()> menuObserver_;
};

} // namespace platform

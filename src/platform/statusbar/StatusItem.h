#pragma once

#include "StatusBarButton.h"

#include <memory>

namespace platform {

class Menu;

inline constexpr double StatusItemVariableLength = -1.0;

// One item in the panel. Its button may be absent (a status bar without a host gives one all the same).
class StatusItem : public std::enable_shared_from_this<StatusItem> {
public:
    explicit StatusItem(double length);
    double length() const { return length_; }
    const std::shared_ptr<StatusBarButton>& button() const { return button_; }
    void setMenu(const std::shared_ptr<Menu>& menu) { menu_ = menu; }
    const std::shared_ptr<Menu>& menu() const { return menu_; }

private:
    double length_;
    std::shared_ptr<StatusBarButton> button_;
    std::shared_ptr<Menu> menu_;
};

} // namespace platform

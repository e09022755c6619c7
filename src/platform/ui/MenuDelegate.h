#pragma once

namespace platform {

class Menu;

class MenuDelegate {
public:
    virtual ~MenuDelegate() = default;
    // Before every showing of the menu.
    virtual void menuWillOpen(Menu& menu) = 0;
    virtual void menuDidClose(Menu& menu) { (void)menu; }
};

} // namespace platform

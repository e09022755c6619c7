#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <xcb/xcb.h>

#include <memory>
#include <vector>

namespace testing_support {

// A system tray on the test's X display, as a panel's is: it owns the screen's tray selection, announces
// itself on the root window, and embeds every window that asks to dock (reparents it into a window of its
// own and tells it so over XEmbed). Its own connection to the display, so that the program's requests reach
// it as a panel's would.
class TestTrayManager final : public QObject {
    Q_OBJECT
public:
    TestTrayManager();
    ~TestTrayManager() override;

    bool start();
    // The windows that asked to dock, in order.
    const std::vector<xcb_window_t>& docked() const { return docked_; }
    // Whether the window is mapped inside the tray.
    bool isShownInTray(xcb_window_t window);

private:
    void readEvents();
    void embed(xcb_window_t window);
    xcb_atom_t atom(const char* name);

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t tray_ = XCB_WINDOW_NONE;
    xcb_atom_t opcode_ = XCB_ATOM_NONE;
    std::unique_ptr<QSocketNotifier> events_;
    std::vector<xcb_window_t> docked_;
};

} // namespace testing_support

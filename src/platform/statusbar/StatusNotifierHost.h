#pragma once

#include "StatusBar.h"

#include <memory>

namespace platform {

// Shows status items on the desktop's panel: each as a StatusNotifierItem on the session bus with its
// menu exported as dbusmenu, registered with the panel's watcher (again whenever the watcher restarts),
// and as a tray icon while no watcher runs or there is no session bus. applicationMain (platform/main) installs one on
// the system status bar.
class StatusNotifierHost final : public StatusBar::Host {
public:
    StatusNotifierHost();
    ~StatusNotifierHost() override;
    StatusNotifierHost(const StatusNotifierHost&) = delete;
    StatusNotifierHost& operator=(const StatusNotifierHost&) = delete;

    void itemAdded(const std::shared_ptr<StatusItem>& item) override;
    void itemRemoved(const std::shared_ptr<StatusItem>& item) override;

    // StatusNotifierItemAndTrayIcon: the watcher has the item but no host that draws it, so the tray icon shows
    // beside it.
    enum class Presentation { NotShown, StatusNotifierItem, TrayIcon, StatusNotifierItemAndTrayIcon };
    // How the panel shows an item at the moment.
    Presentation presentationOfItem(const std::shared_ptr<StatusItem>& item) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform

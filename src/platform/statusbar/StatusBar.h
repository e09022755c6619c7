#pragma once

#include "StatusItem.h"
#include <platform/core/Object.h>

#include <memory>
#include <vector>

namespace platform {

// The desktop's panel. Items are shown by the installed host (a StatusNotifierItem on the session bus,
// or the tray icon when no watcher runs); without a host they exist but nobody shows them.
class StatusBar : public Object {
public:
    static std::shared_ptr<StatusBar> systemStatusBar();
    // Replaces the system status bar (tools and tests); nullptr restores a fresh one.
    static void setSystemStatusBar(const std::shared_ptr<StatusBar>& bar);

    std::shared_ptr<StatusItem> statusItemWithLength(double length);
    void removeStatusItem(const std::shared_ptr<StatusItem>& item);
    const std::vector<std::shared_ptr<StatusItem>>& statusItems() const { return items_; }

    class Host {
    public:
        virtual ~Host() = default;
        virtual void itemAdded(const std::shared_ptr<StatusItem>& item) = 0;
        virtual void itemRemoved(const std::shared_ptr<StatusItem>& item) = 0;
    };
    void setHost(Host* host);

private:
    std::vector<std::shared_ptr<StatusItem>> items_;
    Host* host_ = nullptr;
};

} // namespace platform

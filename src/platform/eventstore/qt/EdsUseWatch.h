#pragma once

#include <functional>
#include <memory>

class QDBusServiceWatcher;

namespace platform {

// Whether this session uses Evolution Data Server, asked before its module is loaded: its registry runs on
// the session bus, or the user has sources of their own in its configuration. From the first question on,
// it follows the registry on the bus and says when it appears; it never starts a service itself. Main thread.
class EdsUseWatch {
public:
    explicit EdsUseWatch(std::function<void()> registryAppeared);
    ~EdsUseWatch();
    EdsUseWatch(const EdsUseWatch&) = delete;
    EdsUseWatch& operator=(const EdsUseWatch&) = delete;

    bool inUse();

private:
    static bool userHasSources();
    void watchRegistry();
    void registryRuns();

    std::function<void()> registryAppeared_;
    std::unique_ptr<QDBusServiceWatcher> watcher_;
    bool registryRuns_ = false;
};

} // namespace platform

#pragma once

#include <QMetaObject>
#include <QPointer>

#include <functional>
#include <string>
#include <vector>

class QFileSystemWatcher;
class QTimer;

namespace platform {

// Watches the files that hold a system setting (the zone, the region) and calls look() once the changes of a
// short while are over: a file made, removed or renamed over in its folder, or written in place. A watch on
// a file renamed over ends with it, so the files' watches are renewed before every look. A system service's
// property changes on the system bus are a reason to look too; without a system bus, the files are watched
// all the same. Nothing is watched without an application.
class SettingFilesWatcher {
public:
    struct Service {
        const char* name;
        const char* path;
    };
    SettingFilesWatcher(std::function<std::vector<std::string>()> paths, Service service, std::function<void()> look);
    ~SettingFilesWatcher();
    SettingFilesWatcher(const SettingFilesWatcher&) = delete;
    SettingFilesWatcher& operator=(const SettingFilesWatcher&) = delete;

private:
    void watch();

    std::function<std::vector<std::string>()> paths_;
    Service service_;
    std::function<void()> look_;
    // Owned by the application as well, so that it goes before the event loop does; the file watcher is its child.
    QPointer<QTimer> settle_;
    QPointer<QFileSystemWatcher> files_;
    QMetaObject::Connection looking_;
};

} // namespace platform

#pragma once

#include <platform/core/Notification.h>

#include <QDBusConnection>
#include <QObject>

#include <functional>

namespace platform {

// Carries distributed notifications over the session bus: a post is the signal Posted(name, object,
// hasObject) that every process of the user receives, this one included, exactly once.
class DBusNotificationBridge final : public QObject {
    Q_OBJECT
public:
    explicit DBusNotificationBridge(std::function<void(const Notification&)> deliver);
    ~DBusNotificationBridge() override;

    // False when there is no session bus; the notification then reaches nobody.
    bool post(const Notification& notification);

private Q_SLOTS:
    void posted(const QString& name, const QString& object, bool hasObject);

private:
    QDBusConnection connection_;
    bool listening_ = false;
    std::function<void(const Notification&)> deliver_;
};

} // namespace platform

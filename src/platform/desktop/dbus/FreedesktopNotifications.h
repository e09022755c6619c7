#pragma once

#include <platform/desktop/UserNotificationCenter.h>

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

namespace platform {

// The client side of org.freedesktop.Notifications: Notify without waiting for the reply, the answers
// (ActionInvoked, NotificationClosed) routed to the handler of their notification. The body is escaped for a
// server that reads markup in it, as the protocol lets servers do.
class FreedesktopNotifications final : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const std::string& action)>;

    FreedesktopNotifications();
    void notify(const UserNotification& notification, Handler handler);

private slots:
    void actionInvoked(uint id, const QString& action);
    void notificationClosed(uint id, uint reason);

private:
    void send(const UserNotification& notification, Handler handler);
    void failed(const QString& error);

    std::unordered_map<uint, Handler> handlers_;
    // Whether the server reads markup in bodies; unknown until it has said.
    std::optional<bool> bodyMarkup_;
    bool reportedMissing_ = false;
};

} // namespace platform

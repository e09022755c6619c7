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
// server that reads markup in it, as the protocol lets servers do. A notification the server fails or does not
// answer within 10 seconds is sent once more; whether it was shown in the end is told to its delivery.
class FreedesktopNotifications final : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const std::string& action)>;
    using Delivery = std::function<void(bool shown)>;

    FreedesktopNotifications();
    void notify(const UserNotification& notification, Handler handler, Delivery delivery);

private slots:
    void actionInvoked(uint id, const QString& action);
    void notificationClosed(uint id, uint reason);

private:
    struct Pending {
        UserNotification notification;
        Handler handler;
        Delivery delivery;
        int attempt = 1;
    };
    void attempt(Pending pending);
    void send(Pending pending);
    void failed(Pending pending, const QString& error);

    std::unordered_map<uint, Handler> handlers_;
    // Whether the server reads markup in bodies; unknown until it has said.
    std::optional<bool> bodyMarkup_;
    bool reportedMissing_ = false;
};

} // namespace platform

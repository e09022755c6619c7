#include "FreedesktopNotifications.h"

#include <platform/core/FaultLine.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QStringList>
#include <QVariantMap>

namespace platform {

namespace {
    const QString service = QStringLiteral("org.freedesktop.Notifications");
    const QString path = QStringLiteral("/org/freedesktop/Notifications");
    const QString interface = QStringLiteral("org.freedesktop.Notifications");
    // A server answers Notify at once; one that takes longer has not shown the notification.
    constexpr int answerTimeoutMs = 10000;

    // The ampersand goes first: replaced last, it would also hit the "&lt;" just made from "<" and
    // give "&amp;lt;".
    QString escapedMarkup(const QString& text)
    {
        QString escaped = text;
        escaped.replace('&', QStringLiteral("&amp;"))
            .replace('<', QStringLiteral("&lt;"))
            .replace('>', QStringLiteral("&gt;"));
        return escaped;
    }

    template <typename Reply> void whenAnswered(const QDBusPendingCall& call, QObject* context, Reply reply)
    {
        auto* watcher = new QDBusPendingCallWatcher(call, context);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context, [watcher, reply]() mutable {
            reply(*watcher);
            watcher->deleteLater();
        });
    }
}

FreedesktopNotifications::FreedesktopNotifications()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // SLOT names are matched as text at run time, so renaming a slot or changing its parameter
    // types still compiles but no longer connects.
    bus.connect(service, path, interface, QStringLiteral("ActionInvoked"), this, SLOT(actionInvoked(uint, QString)));
    bus.connect(
        service, path, interface, QStringLiteral("NotificationClosed"), this, SLOT(notificationClosed(uint, uint)));
}

void FreedesktopNotifications::notify(const UserNotification& notification, Handler handler, Delivery delivery)
{
    attempt({ notification, std::move(handler), std::move(delivery) });
}

// The server's capabilities first, once: they tell how the body is to be written.
void FreedesktopNotifications::attempt(Pending pending)
{
    if (bodyMarkup_) {
        send(std::move(pending));
        return;
    }
    QDBusMessage ask = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("GetCapabilities"));
    whenAnswered(QDBusConnection::sessionBus().asyncCall(ask, answerTimeoutMs), this,
        [this, pending = std::move(pending)](QDBusPendingCallWatcher& answer) mutable {
            QDBusPendingReply<QStringList> capabilities = answer;
            if (capabilities.isError()) {
                failed(std::move(pending), capabilities.error().message());
                return;
            }
            bodyMarkup_ = capabilities.value().contains(QStringLiteral("body-markup"));
            send(std::move(pending));
        });
}

void FreedesktopNotifications::send(Pending pending)
{
    const UserNotification& notification = pending.notification;
    QStringList actions;
    for (const UserNotification::Action& action : notification.actions)
        actions << QString::fromStdString(action.identifier) << QString::fromStdString(action.title);
    QVariantMap hints { { QStringLiteral("desktop-entry"), QStringLiteral(VELMORA_APP_ID) } };
    if (notification.sound == UserNotification::Sound::Alarm)
        hints.insert(QStringLiteral("sound-name"), QStringLiteral("alarm-clock-elapsed"));
    const QString body = QString::fromStdString(notification.informativeText);
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Notify"));
    call << QStringLiteral("Velmora") << 0u << QStringLiteral(VELMORA_APP_ID)
         << QString::fromStdString(notification.title) << (bodyMarkup_.value_or(false) ? escapedMarkup(body) : body)
         << actions << hints << (notification.expiry == UserNotification::Expiry::UntilDismissed ? 0 : -1);
    whenAnswered(QDBusConnection::sessionBus().asyncCall(call, answerTimeoutMs), this,
        [this, pending = std::move(pending)](QDBusPendingCallWatcher& answer) mutable {
            QDBusPendingReply<uint> id = answer;
            if (id.isError()) {
                failed(std::move(pending), id.error().message());
                return;
            }
            reportedMissing_ = false;
            handlers_[id.value()] = std::move(pending.handler);
            if (pending.delivery)
                pending.delivery(true);
        });
}

// Once more after a first failure; said once until a notification shows again, for what the server is, it may
// be again by the next one.
void FreedesktopNotifications::failed(Pending pending, const QString& error)
{
    bodyMarkup_.reset();
    if (!reportedMissing_) {
        reportedMissing_ = true;
        reportFault("no notification server answers on the session bus, so reminders do not show ("
            + error.toStdString() + "); each is sent once more");
    }
    if (pending.attempt++ == 1) {
        attempt(std::move(pending));
        return;
    }
    if (pending.delivery)
        pending.delivery(false);
}

void FreedesktopNotifications::actionInvoked(uint id, const QString& action)
{
    auto found = handlers_.find(id);
    if (found == handlers_.end())
        return;
    // Moved out and erased before the call, so the handler runs at most once and may change
    // handlers_ itself without invalidating the iterator.
    Handler handler = std::move(found->second);
    handlers_.erase(found);
    handler(action.toStdString());
}

// An id that is not in the map, as after an invoked action, changes nothing.
void FreedesktopNotifications::notificationClosed(uint id, uint) { handlers_.erase(id); }

} // namespace platform

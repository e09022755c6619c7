/*
 * Shows notifications through the session bus's notification server without waiting for its
 * replies. While the capabilities are unknown, notify asks for them and sends from within the
 * answer; after that it sends directly. send files the handler under the id the server returns,
 * and the two signal slots look it up there: an action takes it out and calls it, a closing drops
 * it. An error reply to either call ends in failed, which forgets the capabilities so that the
 * next notify asks again.
 */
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
        // The watcher is a child of context, so it goes away with it even if no answer ever comes.
        auto* watcher = new QDBusPendingCallWatcher(call, context);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context, [watcher, reply] {
            reply(*watcher);
            // Deleted later, not here, because the watcher is still emitting the signal that runs
            // this lambda.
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

// The server's capabilities first, once: they tell how the body is to be written.
void FreedesktopNotifications::notify(const UserNotification& notification, Handler handler)
{
    if (bodyMarkup_) {
        send(notification, std::move(handler));
        return;
    }
    QDBusMessage ask = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("GetCapabilities"));
    whenAnswered(QDBusConnection::sessionBus().asyncCall(ask), this,
        [this, notification, handler = std::move(handler)](QDBusPendingCallWatcher& answer) {
            QDBusPendingReply<QStringList> capabilities = answer;
            if (capabilities.isError()) {
                failed(capabilities.error().message());
                return;
            }
            // Set before send, which reads it to choose between plain and escaped body.
            bodyMarkup_ = capabilities.value().contains(QStringLiteral("body-markup"));
            send(notification, handler);
        });
}

void FreedesktopNotifications::send(const UserNotification& notification, Handler handler)
{
    // A flat list of pairs, identifier before title: two actions make four strings.
    QStringList actions;
    for (const UserNotification::Action& action : notification.actions)
        actions << QString::fromStdString(action.identifier) << QString::fromStdString(action.title);
    QVariantMap hints { { QStringLiteral("desktop-entry"), QStringLiteral(VELMORA_APP_ID) } };
    if (notification.sound == UserNotification::Sound::Alarm)
        hints.insert(QStringLiteral("sound-name"), QStringLiteral("alarm-clock-elapsed"));
    const QString body = QString::fromStdString(notification.informativeText);
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Notify"));
    // The argument types form the D-Bus signature, hence 0u and not 0; as an id it means that no
    // earlier notification is replaced. The last argument is the timeout: 0 never expires, -1
    // leaves it to the server.
    call << QStringLiteral("Velmora") << 0u << QStringLiteral(VELMORA_APP_ID)
         << QString::fromStdString(notification.title) << (bodyMarkup_.value_or(false) ? escapedMarkup(body) : body)
         << actions << hints << (notification.expiry == UserNotification::Expiry::UntilDismissed ? 0 : -1);
    whenAnswered(QDBusConnection::sessionBus().asyncCall(call), this,
        [this, handler = std::move(handler)](QDBusPendingCallWatcher& answer) {
            QDBusPendingReply<uint> id = answer;
            if (id.isError()) {
                failed(id.error().message());
                return;
            }
            reportedMissing_ = false;
            handlers_[id.value()] = handler;
        });
}

// Said once until a notification shows again; what the server is, it may be again by the next one.
void FreedesktopNotifications::failed(const QString& error)
{
    bodyMarkup_.reset();
    if (reportedMissing_)
        return;
    reportedMissing_ = true;
    reportFault(
        "no notification server answers on the session bus, so reminders do not show (" + error.toStdString() + ")");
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

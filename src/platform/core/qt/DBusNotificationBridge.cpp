#include "DBusNotificationBridge.h"

#include <QDBusMessage>

namespace platform {

namespace {
    const QString objectPath = QStringLiteral("/org/velmora/DistributedNotifications");
    const QString interfaceName = QStringLiteral("org.velmora.DistributedNotifications");
    const QString memberName = QStringLiteral("Posted");
}

DBusNotificationBridge::DBusNotificationBridge(std::function<void(const Notification&)> deliver)
    : connection_(QDBusConnection::sessionBus())
    , deliver_(std::move(deliver))
{
    // Any sender: the helper and other instances post as well. QtDBus drops signals whose arguments do
    // not have the types of the slot, so a malformed Posted never reaches an observer.
    if (connection_.isConnected())
        listening_ = connection_.connect(
            QString(), objectPath, interfaceName, memberName, this, SLOT(posted(QString, QString, bool)));
}

DBusNotificationBridge::~DBusNotificationBridge()
{
    if (listening_)
        connection_.disconnect(
            QString(), objectPath, interfaceName, memberName, this, SLOT(posted(QString, QString, bool)));
}

bool DBusNotificationBridge::post(const Notification& notification)
{
    if (!connection_.isConnected())
        return false;
    QDBusMessage signal = QDBusMessage::createSignal(objectPath, interfaceName, memberName);
    signal << QString::fromStdString(notification.name) << QString::fromStdString(notification.object.value_or(""))
           << notification.object.has_value();
    return connection_.send(signal);
}

void DBusNotificationBridge::posted(const QString& name, const QString& object, bool hasObject)
{
    Notification notification { name.toStdString(), std::nullopt };
    if (hasObject)
        notification.object = object.toStdString();
    deliver_(notification);
}

} // namespace platform

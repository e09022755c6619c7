/*
 * Plays the desktop's notification service for the program under test. Incoming bus calls reach
 * the slots through the registered object, and Notify keeps its arguments under a rising id. A
 * test reads that id from the recorded calls and passes it to invokeAction(), which broadcasts the
 * user's choice as a signal.
 */
#include "NotificationServer.h"

#include <QDBusMessage>

namespace testing_support {

namespace {
    const QString service = QStringLiteral("org.freedesktop.Notifications");
    const QString path = QStringLiteral("/org/freedesktop/Notifications");
}

NotificationServer::NotificationServer(QStringList capabilities)
    : connection_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("test-notifications")))
    , capabilities_(std::move(capabilities))
{
}

NotificationServer::~NotificationServer()
{
    stop();
    QDBusConnection::disconnectFromBus(QStringLiteral("test-notifications"));
}

bool NotificationServer::start()
{
    return connection_.registerObject(path, this, QDBusConnection::ExportAllSlots)
        && connection_.registerService(service);
}

void NotificationServer::stop()
{
    connection_.unregisterService(service);
    connection_.unregisterObject(path);
}

void NotificationServer::invokeAction(uint id, const QString& action)
{
    // The interface has the same name as the service, so one constant serves for both.
    QDBusMessage signal = QDBusMessage::createSignal(path, service, QStringLiteral("ActionInvoked"));
    signal << id << action;
    connection_.send(signal);
}

QStringList NotificationServer::GetCapabilities() { return capabilities_; }

uint NotificationServer::Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
    const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout)
{
    // The id stored is the one returned below: 1 for the first call, 2 for the second, even when
    // replacesId names an earlier notification.
    calls_.push_back({ appName, replacesId, appIcon, summary, body, actions, hints, timeout, next_ });
    // A delayed reply stops Qt from sending the return value, so the caller is left waiting.
    if (!replying_)
        setDelayedReply(true);
    return next_++;
}

void NotificationServer::CloseNotification(uint) { }

QString NotificationServer::GetServerInformation(QString& vendor, QString& version, QString& specVersion)
{
    vendor = QStringLiteral("Velmora tests");
    version = QStringLiteral("1");
    specVersion = QStringLiteral("1.2");
    return QStringLiteral("test-notifications");
}

} // namespace testing_support

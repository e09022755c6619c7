/*
 * Sends method calls asynchronously over a named bus connection and waits until the reply is in,
 * while a slot tallies incoming signals by member name. The connection is kept in Qt's own table
 * under the constructor's name; connection() looks it up there on each use and the destructor
 * drops it, so clients alive together need different names.
 */
#include "BusClient.h"

#include <support/Wait.h>

#include <QCoreApplication>
#include <QDBusPendingCall>
#include <QTest>

namespace testing_support {

BusClient::BusClient(const QString& name)
    : name_(name)
{
    QDBusConnection::connectToBus(QDBusConnection::SessionBus, name_);
}

BusClient::~BusClient() { QDBusConnection::disconnectFromBus(name_); }

QDBusConnection BusClient::connection() const { return QDBusConnection(name_); }

QDBusMessage BusClient::call(const QString& service, const QString& path, const QString& interface,
    const QString& method, const QVariantList& arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    QDBusPendingCall pending = connection().asyncCall(message, 10000);
    // If the wait gives up before the pending call finishes, the caller still gets a message of
    // error type, so checking the reply's type covers this case too.
    if (!waitUntil([&] { return pending.isFinished(); }))
        return message.createErrorReply(QDBusError::Timeout, QStringLiteral("no answer"));
    // Signals that came before the answer are handed on first, as they are in a panel that reads the bus in order:
    // the answer may come while their delivery still waits in this thread's queue.
    QCoreApplication::sendPostedEvents();
    return pending.reply();
}

QDBusMessage BusClient::getProperty(
    const QString& service, const QString& path, const QString& interface, const QString& name)
{
    return call(
        service, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"), { interface, name });
}

bool BusClient::watchSignal(
    const QString& service, const QString& path, const QString& interface, const QString& member)
{
    return connection().connect(service, path, interface, member, this, SLOT(signalArrived(QDBusMessage)));
}

int BusClient::signalCount(const QString& member) const
{
    auto found = counts_.find(member);
    return found == counts_.end() ? 0 : found->second;
}

QVariantList BusClient::lastSignalArguments(const QString& member) const
{
    auto found = lastArguments_.find(member);
    return found == lastArguments_.end() ? QVariantList() : found->second;
}

void BusClient::signalArrived(const QDBusMessage& message)
{
    // Both maps are keyed by member alone: signals of one name from different paths or interfaces
    // share a count, and later arguments replace earlier ones. A member seen for the first time
    // starts from 0.
    ++counts_[message.member()];
    lastArguments_[message.member()] = message.arguments();
}

} // namespace testing_support

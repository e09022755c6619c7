/*
 * Stands in for the panel's registry of tray items. An item's registration call is either refused,
 * held back or recorded and announced by signal, as the test has set beforehand. Each start()
 * opens a newly named connection and forgets earlier registrations, and the waiting methods look
 * only at the list that the slots fill.
 */
#include "TestWatcher.h"

#include <support/Wait.h>

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QTest>

namespace testing_support {

namespace {
    const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
    const QString watcherPath = QStringLiteral("/StatusNotifierWatcher");
}

TestWatcher::~TestWatcher() { stop(); }

bool TestWatcher::start()
{
    stop();
    connectionName_ = QStringLiteral("test-watcher-%1").arg(++generation_);
    QDBusConnection connection = QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName_);
    // connectionName_ is already set here, so the next stop() still removes the failed connection.
    if (!connection.isConnected())
        return false;
    // Cleared here and not in stop(), so a test can still read the registrations after the watcher
    // has stopped.
    registrations_.clear();
    held_.clear();
    // The object comes before the name, so whoever sees the name appear can call it at once.
    running_ = connection.registerObject(watcherPath, this,
                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals
                       | QDBusConnection::ExportAllProperties)
        && connection.registerService(watcherService);
    return running_;
}

void TestWatcher::stop()
{
    // An empty name means nothing is open, which lets start() and the destructor call stop() at
    // any time.
    if (connectionName_.isEmpty())
        return;
    QDBusConnection connection(connectionName_);
    connection.unregisterService(watcherService);
    connection.unregisterObject(watcherPath);
    QDBusConnection::disconnectFromBus(connectionName_);
    connectionName_.clear();
    running_ = false;
}

bool TestWatcher::waitForRegistrations(std::size_t count)
{
    return waitUntil([&] { return registrations_.size() >= count; });
}

std::optional<TestWatcher::Registration> TestWatcher::waitForRegistrationOf(const QString& service)
{
    std::optional<Registration> found;
    waitUntil([&] {
        for (const auto& registration : registrations_) {
            // The search runs on after a match, so the latest registration wins; without a match
            // the result stays empty.
            if (registration.service == service)
                found = registration;
        }
        return found.has_value();
    });
    return found;
}

QStringList TestWatcher::registeredStatusNotifierItems() const
{
    QStringList items;
    for (const auto& registration : registrations_)
        items.append(registration.service + registration.path);
    return items;
}

// A watcher takes a bus name (the item is at /StatusNotifierItem) or an object path (the item is at that
// path of the caller).
void TestWatcher::RegisterStatusNotifierItem(const QString& service)
{
    Registration registration;
    // A call from :1.42 with "/Item" gives service :1.42 and path /Item.
    if (service.startsWith('/')) {
        registration.service = message().service();
        registration.path = service;
    } else {
        registration.service = service;
        registration.path = QStringLiteral("/StatusNotifierItem");
    }
    // Refusal is tested before holding, so it wins when both are set, and a refused item is not
    // recorded.
    if (!refusal_.isEmpty()) {
        sendErrorReply(QStringLiteral("org.velmora.Test.Refused"), refusal_);
        return;
    }
    if (holding_) {
        setDelayedReply(true);
        // The call is kept for its later reply. Until then the item is not in registrations_, so
        // the waiting methods do not see it.
        held_.emplace_back(message(), registration);
        return;
    }
    registrations_.push_back(registration);
    emit StatusNotifierItemRegistered(registration.service + registration.path);
}

void TestWatcher::answerHeld()
{
    holding_ = false;
    QDBusConnection connection(connectionName_);
    // held_ is emptied before the first signal goes out, so each held call is answered once.
    for (const auto& [call, registration] : std::exchange(held_, {})) {
        registrations_.push_back(registration);
        emit StatusNotifierItemRegistered(registration.service + registration.path);
        connection.send(call.createReply());
    }
}

void TestWatcher::RegisterStatusNotifierHost(const QString& service)
{
    (void)service;
    hostRegistered_ = true;
    emit StatusNotifierHostRegistered();
}

} // namespace testing_support

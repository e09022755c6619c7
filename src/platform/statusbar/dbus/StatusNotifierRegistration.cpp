#include "StatusNotifierRegistration.h"

#include <platform/core/FaultLine.h>

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include <chrono>
#include <limits>

namespace platform {

namespace {
    const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
    const QString watcherPath = QStringLiteral("/StatusNotifierWatcher");
    const QString ayatanaService = QStringLiteral("org.ayatana.indicator.application");
    const QString defaultItemPath = QStringLiteral("/StatusNotifierItem");
    constexpr std::chrono::seconds answerGrace { 1 };
    constexpr std::chrono::seconds hostGrace { 3 };
    // Qt's value for a call without a timeout.
    constexpr int noTimeout = std::numeric_limits<int>::max();
}

StatusNotifierRegistration::StatusNotifierRegistration(
    QDBusConnection connection, QString objectPath, std::function<void(Showing)> showingChanged)
    : connection_(std::move(connection))
    , objectPath_(std::move(objectPath))
    , watcher_(watcherService, connection_, QDBusServiceWatcher::WatchForOwnerChange)
    , showingChanged_(std::move(showingChanged))
{
    overdue_.setSingleShot(true);
    overdue_.setInterval(answerGrace);
    connect(&overdue_, &QTimer::timeout, this, &StatusNotifierRegistration::answerOverdue);
    departed_.setSingleShot(true);
    departed_.setInterval(answerGrace);
    connect(&departed_, &QTimer::timeout, this, [this] { setRegistered(false); });
    hostWait_.setSingleShot(true);
    hostWait_.setInterval(hostGrace);
    connect(&hostWait_, &QTimer::timeout, this, &StatusNotifierRegistration::hostOverdue);
    indicatorWait_.setSingleShot(true);
    indicatorWait_.setInterval(hostGrace);
    connect(&indicatorWait_, &QTimer::timeout, this, &StatusNotifierRegistration::indicatorsOverdue);
    connection_.connect(watcherService, watcherPath, watcherService, QStringLiteral("StatusNotifierHostRegistered"),
        this, SLOT(hostRegistered()));
    connect(&watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString&, const QString&, const QString& newOwner) {
            if (!newOwner.isEmpty())
                registerWithWatcher();
            else
                watcherVanished();
        });
}

// A restarting panel may have its new watcher up before the old one's departure is seen here; its
// arrival is on its way. A tray icon made now would only flash up, and Qt would make it a
// StatusNotifierItem of its own, a second item in the panel.
void StatusNotifierRegistration::watcherVanished()
{
    ++attempt_;
    overdue_.stop();
    hostWait_.stop();
    indicatorWait_.stop();
    QDBusConnectionInterface* bus = connection_.interface();
    if (bus && bus->isServiceRegistered(watcherService))
        return;
    departed_.start();
}

void StatusNotifierRegistration::start()
{
    QDBusConnectionInterface* bus = connection_.isConnected() ? connection_.interface() : nullptr;
    if (bus && bus->isServiceRegistered(watcherService))
        registerWithWatcher();
    else
        setRegistered(false);
}

// Watchers take a bus name, and look for the item at /StatusNotifierItem; an item elsewhere is named by
// its path, which watchers pair with the caller's unique name.
QString StatusNotifierRegistration::serviceArgument() const
{
    if (objectPath_ != defaultItemPath)
        return objectPath_;
    QDBusConnectionInterface* bus = connection_.interface();
    QString appId = QStringLiteral(VELMORA_APP_ID);
    if (bus && bus->serviceOwner(appId).value() == connection_.baseService())
        return appId;
    return connection_.baseService();
}

void StatusNotifierRegistration::registerWithWatcher()
{
    unsigned long long attempt = ++attempt_;
    QDBusMessage call = QDBusMessage::createMethodCall(
        watcherService, watcherPath, watcherService, QStringLiteral("RegisterStatusNotifierItem"));
    call << serviceArgument();
    menuRead_ = false;
    auto* pending = new QDBusPendingCallWatcher(connection_.asyncCall(call, noTimeout), this);
    departed_.stop();
    overdue_.start();
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this, attempt](QDBusPendingCallWatcher* answer) {
        answer->deleteLater();
        if (attempt != attempt_)
            return;
        overdue_.stop();
        QDBusPendingReply<> reply = *answer;
        if (reply.isError()) {
            reportFault("the panel did not take the status item (" + reply.error().message().toStdString()
                + "); showing a tray icon");
            setRegistered(false);
            return;
        }
        hostless_ = false;
        withheld_ = false;
        setRegistered(true);
        announce();
        checkHost();
    });
}

// Whether the watcher that took the item has a host that draws it. A watcher that cannot say is taken at
// its word.
void StatusNotifierRegistration::checkHost()
{
    unsigned long long attempt = attempt_;
    QDBusMessage call = QDBusMessage::createMethodCall(
        watcherService, watcherPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << watcherService << QStringLiteral("IsStatusNotifierHostRegistered");
    auto* pending = new QDBusPendingCallWatcher(connection_.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this, attempt](QDBusPendingCallWatcher* answer) {
        answer->deleteLater();
        QDBusPendingReply<QDBusVariant> reply = *answer;
        if (attempt != attempt_ || !registered_ || reply.isError())
            return;
        if (!reply.value().variant().toBool()) {
            hostWait_.start();
        } else if (watcherIsAyatanasService()) {
            indicatorWait_.start();
        }
    });
}

// Ayatana's indicator service owns the watcher's name where its indicator packages are installed (Xfce
// starts it at login) and says it has a host whether or not any indicator plugin draws its items; it hands
// them on only to such plugins, over an interface of its own, never to the system tray beside them.
bool StatusNotifierRegistration::watcherIsAyatanasService()
{
    QDBusConnectionInterface* bus = connection_.interface();
    if (!bus)
        return false;
    // The service holds each name on a connection of its own.
    QDBusReply<uint> watcher = bus->servicePid(watcherService);
    QDBusReply<uint> ayatana = bus->servicePid(ayatanaService);
    if (!watcher.isValid() || !ayatana.isValid() || watcher.value() != ayatana.value())
        return false;
    watcherNames_ = { bus->serviceOwner(watcherService).value(), bus->serviceOwner(ayatanaService).value() };
    return true;
}

// An indicator plugin that draws the item reads its menu as soon as the service hands the item on.
void StatusNotifierRegistration::menuReadBy(const QString& reader)
{
    if (!watcherNames_.contains(reader))
        menuRead_ = true;
}

void StatusNotifierRegistration::indicatorsOverdue()
{
    if (!registered_ || menuRead_)
        return;
    withheld_ = true;
    announce();
}

void StatusNotifierRegistration::hostOverdue()
{
    if (!registered_)
        return;
    hostless_ = true;
    reportFault("the panel's StatusNotifierWatcher has no host that draws the status item; showing a tray icon "
                "as well");
    announce();
}

void StatusNotifierRegistration::hostRegistered()
{
    hostWait_.stop();
    if (!hostless_)
        return;
    hostless_ = false;
    announce();
}

void StatusNotifierRegistration::answerOverdue()
{
    if (reported_ && !registered_)
        return;
    reportFault("the panel has not answered the registration of the status item yet; showing a tray icon until "
                "it does");
    setRegistered(false);
}

void StatusNotifierRegistration::setRegistered(bool registered)
{
    if (reported_ && registered == registered_)
        return;
    reported_ = true;
    registered_ = registered;
    if (!registered) {
        hostWait_.stop();
        indicatorWait_.stop();
        hostless_ = false;
        withheld_ = false;
    }
    announce();
}

// Tells the owner whether a panel shows the item, once per change.
void StatusNotifierRegistration::announce()
{
    Showing showing = !registered_ || hostless_ ? Showing::NotDrawn : withheld_ ? Showing::Withheld : Showing::Drawn;
    if (announced_ == showing)
        return;
    announced_ = showing;
    showingChanged_(showing);
}

} // namespace platform

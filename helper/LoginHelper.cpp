/*
 * Takes a bus name as a single-instance lock, starts Velmora when its own name is absent from the
 * bus, and then stays until a matching notification or the timer quits the application. start()
 * does this in a fixed order and arms the timer last, so a run that ends early never has one
 * pending. Both ways of quitting need the caller to run the event loop after start() returns
 * Running.
 */
#include "LoginHelper.h"

#include "VelmoraLauncher.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <platform/core/FaultLine.h>
#include <platform/desktop/LoginItems.h>

namespace {
const QString helperIdentifier = QStringLiteral(VELMORA_HELPER_ID);
const QString velmoraIdentifier = QStringLiteral(VELMORA_APP_ID);
const QString killNotification = QString::fromUtf8(platform::HelperKillNotification.name().data(),
    static_cast<qsizetype>(platform::HelperKillNotification.name().size()));
}

LoginHelper::LoginHelper(QDBusConnection bus, std::chrono::milliseconds lifetime)
    : bus_(std::move(bus))
    , lifetime_(lifetime)
{
    quitTimer_.setSingleShot(true);
    // The receiver is the application instance, so the QCoreApplication must exist before a
    // LoginHelper is constructed.
    connect(&quitTimer_, &QTimer::timeout, QCoreApplication::instance(), &QCoreApplication::quit);
}

LoginHelper::Start LoginHelper::start()
{
    // Listening before the name is taken: whoever sees the name may ask at once.
    if (!bus_.connect(QString(), QStringLiteral("/org/velmora/DistributedNotifications"),
            QStringLiteral("org.velmora.DistributedNotifications"), QStringLiteral("Posted"), this,
            SLOT(posted(QString, QString, bool))))
        platform::reportFault("cannot listen for Velmora's notifications", "velmora-helper");

    // Velmora finds a running helper by this name, so the name is taken before Velmora starts.
    QDBusConnectionInterface* bus = bus_.interface();
    // Without queueing, a second helper gets its answer at once instead of inheriting the name
    // later.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> owned = bus->registerService(
        helperIdentifier, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (!owned.isValid()) {
        platform::reportFault(
            "cannot take the name " + helperIdentifier.toStdString() + ": " + owned.error().message().toStdString(),
            "velmora-helper");
        return Start::Failed;
    }
    // A valid reply can still be a refusal: another helper holds the name, and this one leaves
    // before launching anything.
    if (owned.value() != QDBusConnectionInterface::ServiceRegistered)
        return Start::AlreadyRunning;

    if (!bus->isServiceRegistered(velmoraIdentifier) && !VelmoraLauncher::launch())
        return Start::Failed;
    quitTimer_.start(lifetime_);
    return Start::Running;
}

void LoginHelper::posted(const QString& name, const QString& object, bool hasObject)
{
    // Only Velmora's own request ends the helper.
    if (name == killNotification && hasObject && object == velmoraIdentifier)
        QCoreApplication::quit();
}

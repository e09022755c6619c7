#include "EdsUseWatch.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

namespace platform {

namespace {

    // The registry's name on the bus for libedataserver-1.2's interface.
    const QString registryName = QStringLiteral("org.gnome.evolution.dataserver.Sources5");

} // namespace

EdsUseWatch::EdsUseWatch(std::function<void()> registryAppeared)
    : registryAppeared_(std::move(registryAppeared))
{
}

EdsUseWatch::~EdsUseWatch() = default;

bool EdsUseWatch::inUse()
{
    if (!watcher_)
        watchRegistry();
    return registryRuns_ || userHasSources();
}

// The files the registry keeps for the user's own sources, written once it has run for them. Looking costs one
// failed open where Evolution Data Server has never run.
bool EdsUseWatch::userHasSources()
{
    const std::filesystem::path folder
        = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString() + "/evolution/sources";
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().extension() == ".source")
            return true;
    }
    return false;
}

// Whether it runs now, asked without waiting, and every time it starts from then on.
void EdsUseWatch::watchRegistry()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    watcher_ = std::make_unique<QDBusServiceWatcher>(registryName, bus, QDBusServiceWatcher::WatchForRegistration);
    if (!bus.isConnected() || !bus.interface())
        return;
    QObject::connect(watcher_.get(), &QDBusServiceWatcher::serviceRegistered, [this] { registryRuns(); });
    auto* answer = new QDBusPendingCallWatcher(
        bus.interface()->asyncCall(QStringLiteral("NameHasOwner"), registryName), watcher_.get());
    QObject::connect(answer, &QDBusPendingCallWatcher::finished, [this, answer] {
        const QDBusPendingReply<bool> reply = *answer;
        if (reply.isValid() && reply.value())
            registryRuns();
        answer->deleteLater();
    });
}

void EdsUseWatch::registryRuns()
{
    if (registryRuns_)
        return;
    registryRuns_ = true;
    registryAppeared_();
}

} // namespace platform

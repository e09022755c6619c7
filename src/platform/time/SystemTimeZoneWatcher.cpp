#include "SystemTimeZoneWatcher.h"

#include "TimeZone.h"
#include <platform/core/FileSystem.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QPointer>
#include <QTimer>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

    // Replacing the link with `ln -sf` removes it before it makes the new one: the changes of a short while are
    // looked at together, so that the moment without a link is not taken for a change of its own.
    constexpr int settleMilliseconds = 50;

    const char* const timeDateService = "org.freedesktop.timedate1";
    const char* const timeDatePath = "/org/freedesktop/timedate1";
    const char* const propertiesInterface = "org.freedesktop.DBus.Properties";
    const char* const propertiesChanged = "PropertiesChanged";

    // What the system's zone is read from, cheaply: the link's target, or the identity of a copied zone file, and the
    // zone name file's text. Reading the zone itself could mean searching the zone database.
    std::string zoneFilesSignature()
    {
        std::string link = TimeZone::systemZoneLinkPath();
        std::string signature;
        char target[4096];
        auto length = readlink(link.c_str(), target, sizeof target);
        struct stat info;
        if (length >= 0)
            signature = "link " + std::string(target, static_cast<std::size_t>(length));
        else if (stat(link.c_str(), &info) == 0)
            signature = "file " + std::to_string(info.st_dev) + ' ' + std::to_string(info.st_ino) + ' '
                + std::to_string(info.st_size) + ' ' + std::to_string(info.st_mtim.tv_sec) + '.'
                + std::to_string(info.st_mtim.tv_nsec);
        return signature + '\n' + FileSystem::readFile(TimeZone::systemZoneNamePath(), 4096).text.value_or("");
    }
}

struct SystemTimeZoneWatcher::Impl {
    explicit Impl(std::function<void()> onChange)
        : onChange(std::move(onChange))
        , signature(zoneFilesSignature())
    {
    }
    ~Impl()
    {
        if (!settle)
            return;
        // Only our own connection goes at once: the bus's hook on the timer must stay until the timer is deleted,
        // as that is when the bus lets go of it. A signal still on its way only starts a timer that calls nothing.
        QObject::disconnect(looking);
        disconnectFromTimeDateService();
        // Not deleted now, as this may run inside the timer's timeout.
        settle->deleteLater();
    }
    void start();
    void check();
    void watch();
    void connectToTimeDateService();
    void disconnectFromTimeDateService();

    std::function<void()> onChange;
    std::string signature;
    // Owned by the application as well, so that it goes before the event loop does; the file watcher is its child.
    QPointer<QTimer> settle;
    QPointer<QFileSystemWatcher> files;
    QMetaObject::Connection looking;
};

// Silently nothing without a system bus; the files are watched all the same.
void SystemTimeZoneWatcher::Impl::connectToTimeDateService()
{
    QDBusConnection::systemBus().connect(
        timeDateService, timeDatePath, propertiesInterface, propertiesChanged, settle, SLOT(start()));
}

void SystemTimeZoneWatcher::Impl::disconnectFromTimeDateService()
{
    QDBusConnection::systemBus().disconnect(
        timeDateService, timeDatePath, propertiesInterface, propertiesChanged, settle, SLOT(start()));
}

void SystemTimeZoneWatcher::Impl::start()
{
    if (!QCoreApplication::instance())
        return;
    settle = new QTimer(QCoreApplication::instance());
    settle->setSingleShot(true);
    settle->setInterval(settleMilliseconds);
    looking = QObject::connect(settle, &QTimer::timeout, settle, [this] { check(); });
    files = new QFileSystemWatcher(settle);
    auto changed = [timer = settle] { timer->start(); };
    QObject::connect(files, &QFileSystemWatcher::directoryChanged, settle, changed);
    QObject::connect(files, &QFileSystemWatcher::fileChanged, settle, changed);
    watch();
    connectToTimeDateService();
}

// The folder shows the link or the name file replaced; the files themselves show a copied zone file or the name file
// written in place. A file watch follows a link to the zone it named, so each is renewed after every look.
void SystemTimeZoneWatcher::Impl::watch()
{
    QString link = QString::fromStdString(TimeZone::systemZoneLinkPath());
    QString folder = QFileInfo(link).absolutePath();
    if (!files->directories().contains(folder) && QFileInfo::exists(folder))
        files->addPath(folder);
    if (!files->files().isEmpty())
        files->removePaths(files->files());
    for (const QString& path : { link, QString::fromStdString(TimeZone::systemZoneNamePath()) }) {
        if (QFileInfo::exists(path))
            files->addPath(path);
    }
}

void SystemTimeZoneWatcher::Impl::check()
{
    watch();
    std::string current = zoneFilesSignature();
    if (current == signature)
        return;
    signature = current;
    TimeZone::resetSystemTimeZone();
    if (onChange)
        onChange();
}

SystemTimeZoneWatcher::SystemTimeZoneWatcher(std::function<void()> onChange)
    : impl_(std::make_unique<Impl>(std::move(onChange)))
{
    impl_->start();
}

SystemTimeZoneWatcher::~SystemTimeZoneWatcher() = default;

} // namespace platform

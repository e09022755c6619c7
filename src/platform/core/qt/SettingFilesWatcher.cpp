#include "SettingFilesWatcher.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

namespace platform {

namespace {

    // Settings are replaced by renaming a new file over the old, and `ln -sf` removes a link before it makes the
    // new one: the changes of a short while are looked at together, so that a moment without the file is not
    // taken for a change of its own.
    constexpr int settleMilliseconds = 50;

    const char* const propertiesInterface = "org.freedesktop.DBus.Properties";
    const char* const propertiesChanged = "PropertiesChanged";

} // namespace

SettingFilesWatcher::SettingFilesWatcher(
    std::function<std::vector<std::string>()> paths, Service service, std::function<void()> look)
    : paths_(std::move(paths))
    , service_(service)
    , look_(std::move(look))
{
    if (!QCoreApplication::instance())
        return;
    settle_ = new QTimer(QCoreApplication::instance());
    settle_->setSingleShot(true);
    settle_->setInterval(settleMilliseconds);
    looking_ = QObject::connect(settle_, &QTimer::timeout, settle_, [this] {
        watch();
        look_();
    });
    files_ = new QFileSystemWatcher(settle_);
    auto changed = [timer = settle_] { timer->start(); };
    QObject::connect(files_, &QFileSystemWatcher::directoryChanged, settle_, changed);
    QObject::connect(files_, &QFileSystemWatcher::fileChanged, settle_, changed);
    watch();
    QDBusConnection::systemBus().connect(
        service_.name, service_.path, propertiesInterface, propertiesChanged, settle_, SLOT(start()));
}

SettingFilesWatcher::~SettingFilesWatcher()
{
    if (!settle_)
        return;
    // Only our own connection goes at once: the bus's hook on the timer must stay until the timer is deleted, as
    // that is when the bus lets go of it. A signal still on its way only starts a timer that calls nothing.
    QObject::disconnect(looking_);
    QDBusConnection::systemBus().disconnect(
        service_.name, service_.path, propertiesInterface, propertiesChanged, settle_, SLOT(start()));
    // Not deleted now, as this may run inside the timer's timeout.
    settle_->deleteLater();
}

void SettingFilesWatcher::watch()
{
    if (!files_->files().isEmpty())
        files_->removePaths(files_->files());
    for (const std::string& file : paths_()) {
        QString path = QString::fromStdString(file);
        QString folder = QFileInfo(path).absolutePath();
        if (!files_->directories().contains(folder) && QFileInfo::exists(folder))
            files_->addPath(folder);
        if (QFileInfo::exists(path))
            files_->addPath(path);
    }
}

} // namespace platform

/*
 * Gives each added status item a presenter that joins its exported menu, its bus object, its tray
 * icon and its registration with the watcher. When the export succeeds, the registration's
 * callback switches the tray icon on and off. When it fails, or there is no session bus, no
 * registration is made and the tray icon shows at once. Removing an item erases its presenter and
 * everything in it.
 */
#include "StatusNotifierHost.h"

#include <platform/core/FaultLine.h>
#include <platform/statusbar/dbus/DBusMenuExporter.h>
#include <platform/statusbar/dbus/StatusNotifierItem.h>
#include <platform/statusbar/dbus/StatusNotifierRegistration.h>
#include <platform/statusbar/qt/TrayIconFallback.h>

#include <QDBusConnection>

#include <cstdio>
#include <vector>

namespace platform {

namespace {

    const QString itemPath = QStringLiteral("/StatusNotifierItem");
    const QString menuPath = QStringLiteral("/MenuBar");

    // One item on the panel: the bus object, its menu, the tray icon that stands in for both while no
    // watcher has the item, and the registration that decides which of them shows.
    struct Presenter {
        std::shared_ptr<StatusItem> item;
        std::unique_ptr<DBusMenuExporter> menu;
        std::unique_ptr<StatusNotifierItem> notifierItem;
        std::unique_ptr<TrayIconFallback> tray;
        // Null when the export failed. Declared last so that it is destroyed first, while the tray
        // its callback drives still exists.
        std::unique_ptr<StatusNotifierRegistration> registration;
    };

} // namespace

struct StatusNotifierHost::Impl {
    std::vector<std::unique_ptr<Presenter>> presenters;
    // Not lowered when an item is removed or its export fails, so a later item does not get a path
    // already used. The second item, at count 1, gets /StatusNotifierItem/1 and /MenuBar/1.
    unsigned itemsExported = 0;
};

StatusNotifierHost::StatusNotifierHost()
    : impl_(std::make_unique<Impl>())
{
}

StatusNotifierHost::~StatusNotifierHost() = default;

void StatusNotifierHost::itemAdded(const std::shared_ptr<StatusItem>& item)
{
    QDBusConnection connection = QDBusConnection::sessionBus();
    // The first item has the paths panels expect; any further one gets paths of its own.
    QString suffix = impl_->itemsExported == 0 ? QString() : QStringLiteral("/%1").arg(impl_->itemsExported);
    ++impl_->itemsExported;

    auto presenter = std::make_unique<Presenter>();
    // The callbacks below capture this reference. It refers to the heap object, so it stays valid
    // when the unique_ptr moves into the vector and when the vector grows.
    Presenter& shown = *presenter;
    shown.item = item;
    shown.menu = std::make_unique<DBusMenuExporter>(item);
    shown.notifierItem = std::make_unique<StatusNotifierItem>(item, QDBusObjectPath(menuPath + suffix));
    shown.tray = std::make_unique<TrayIconFallback>(item);
    shown.tray->update(shown.notifierItem->pictures(), shown.notifierItem->toolTipText());
    shown.notifierItem->setPresentationChanged(
        [&shown] { shown.tray->update(shown.notifierItem->pictures(), shown.notifierItem->toolTipText()); });

    // The menu goes out first, so the path the item names already has its menu when a panel finds
    // the item. Without a bus the chain stops here, and no fault is reported.
    bool exported = connection.isConnected() && shown.menu->exportOn(connection, menuPath + suffix)
        && shown.notifierItem->exportOn(connection, itemPath + suffix);
    if (connection.isConnected() && !exported)
        reportFault("could not put the status item on the session bus; showing a tray icon");
    if (exported) {
        shown.registration = std::make_unique<StatusNotifierRegistration>(
            connection, itemPath + suffix, [&shown](StatusNotifierRegistration::Showing showing) {
                using Showing = StatusNotifierRegistration::Showing;
                shown.tray->setShown(showing == Showing::NotDrawn);
                shown.tray->setDockedInSystemTray(showing == Showing::Withheld, [] {
                    reportFault("the panel's StatusNotifierWatcher is Ayatana's indicator service, which hands the "
                                "status item only to indicator plugins; docking a tray icon in the system tray as "
                                "well");
                });
            });
        // Set before start(), so that a panel reading the menu during registration is counted too.
        shown.menu->setLayoutRead([&shown](const QString& reader) { shown.registration->menuReadBy(reader); });
        shown.registration->start();
    } else {
        shown.tray->setShown(true);
    }
    impl_->presenters.push_back(std::move(presenter));
}

void StatusNotifierHost::itemRemoved(const std::shared_ptr<StatusItem>& item)
{
    std::erase_if(impl_->presenters, [&item](const auto& presenter) { return presenter->item == item; });
}

StatusNotifierHost::Presentation StatusNotifierHost::presentationOfItem(const std::shared_ptr<StatusItem>& item) const
{
    for (const auto& presenter : impl_->presenters) {
        if (presenter->item != item)
            continue;
        // An exported but unregistered item is judged by its tray icon alone: NotShown while that
        // is hidden.
        if (presenter->registration && presenter->registration->isRegistered())
            return presenter->tray->isShown() ? Presentation::StatusNotifierItemAndTrayIcon
                                              : Presentation::StatusNotifierItem;
        return presenter->tray->isShown() ? Presentation::TrayIcon : Presentation::NotShown;
    }
    return Presentation::NotShown;
}

} // namespace platform

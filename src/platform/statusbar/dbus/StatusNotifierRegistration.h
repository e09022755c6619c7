#pragma once

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>

namespace platform {

// Keeps one StatusNotifierItem registered with the panel's org.kde.StatusNotifierWatcher: at start if a
// watcher runs, when one appears later, and again whenever the name gets a new owner (the panel
// restarted). Tells its owner whether a panel shows the item, so that it can show the tray icon while
// none does. The call never times out: a panel that answers late still gets the item, and the tray icon
// that stood in for it meanwhile goes. A watcher may take the item and have no host that draws it (Xfce's
// Status Tray beside the indicator service of Ayatana, which owns the watcher's name): when it says so and
// no host comes within a few seconds, the tray icon shows as well, until a host registers. That service says
// it has a host in any case, and hands items on only to its indicator plugins, never to the system tray
// beside them: unless a plugin reads the item's menu within those seconds, the item counts as withheld from
// the tray, where an icon docked over X11 shows as well (Qt's own tray icon would go to the same watcher).
class StatusNotifierRegistration final : public QObject {
    Q_OBJECT
public:
    enum class Showing { Drawn, NotDrawn, Withheld };
    StatusNotifierRegistration(
        QDBusConnection connection, QString objectPath, std::function<void(Showing)> showingChanged);

    void start();
    bool isRegistered() const { return registered_; }
    // A caller read the item's menu, as a host that draws the item does.
    void menuReadBy(const QString& reader);

private slots:
    void hostRegistered();

private:
    void registerWithWatcher();
    void answerOverdue();
    void watcherVanished();
    void setRegistered(bool registered);
    void checkHost();
    void hostOverdue();
    void indicatorsOverdue();
    bool watcherIsAyatanasService();
    void announce();
    QString serviceArgument() const;

    QDBusConnection connection_;
    QString objectPath_;
    QDBusServiceWatcher watcher_;
    // How long a registration may go unanswered before the tray icon stands in for the item. Not at once, so
    // that a panel that answers at once never sees a second item of Qt's tray icon flash up.
    QTimer overdue_;
    // As long after the panel's watcher left: a panel that restarts is back by then, and a tray icon in
    // between would only flash up as a second item of Qt's.
    QTimer departed_;
    // How long a watcher without a host may wait for one: a panel starting up registers its host soon after
    // its watcher.
    QTimer hostWait_;
    // As long for an indicator plugin to read the menu, where Ayatana's service has the item.
    QTimer indicatorWait_;
    std::function<void(Showing)> showingChanged_;
    bool registered_ = false;
    // The watcher that has the item said it has no host, and none came.
    bool hostless_ = false;
    // The watcher that has the item is Ayatana's indicator service, and no indicator plugin read its menu.
    bool withheld_ = false;
    // Whether a caller other than the watcher's own read the menu since the item was last registered.
    bool menuRead_ = false;
    // The connections of the watcher's process: its reads are not a host's.
    QStringList watcherNames_;
    std::optional<Showing> announced_;
    bool reported_ = false;
    // Only the answer to the latest request counts: a watcher may restart before it answers.
    unsigned long long attempt_ = 0;
};

} // namespace platform

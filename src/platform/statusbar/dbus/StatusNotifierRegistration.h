#pragma once

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

namespace platform {

// Keeps one StatusNotifierItem registered with the panel's org.kde.StatusNotifierWatcher: at start if a
// watcher runs, when one appears later, and again whenever the name gets a new owner (the panel
// restarted). Tells its owner whether the item is registered, so that it can show the tray icon while
// it is not. The call never times out: a panel that answers late still gets the item, and the tray icon
// that stood in for it meanwhile goes.
class StatusNotifierRegistration final : public QObject {
    Q_OBJECT
public:
    StatusNotifierRegistration(
        QDBusConnection connection, QString objectPath, std::function<void(bool)> registeredChanged);

    void start();
    bool isRegistered() const { return registered_; }

private:
    void registerWithWatcher();
    void answerOverdue();
    void watcherVanished();
    void setRegistered(bool registered);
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
    std::function<void(bool)> registeredChanged_;
    bool registered_ = false;
    bool reported_ = false;
    // Only the answer to the latest request counts: a watcher may restart before it answers.
    unsigned long long attempt_ = 0;
};

} // namespace platform

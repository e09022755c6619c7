#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace testing_support {

// A small org.kde.StatusNotifierWatcher, as a panel runs one, on its own connection to the session bus
// of the test process. stop() drops the name and the connection as a panel that quits does; start()
// again is a restarted panel with a new unique name.
class TestWatcher final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredStatusNotifierItems)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isStatusNotifierHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)

public:
    struct Registration {
        // The bus name to reach the item at, and its object path.
        QString service;
        QString path;
    };

    TestWatcher() = default;
    ~TestWatcher() override;

    bool start();
    void stop();
    bool isRunning() const { return running_; }

    // From now on registrations go unanswered, as by a panel that is busy, until answerHeld() answers them.
    void holdAnswers() { holding_ = true; }
    void answerHeld();
    // From now on registrations are refused with this error message, as by a panel that wants none.
    void refuseWith(const QString& message) { refusal_ = message; }
    // Whether a host that draws the items is there, as the watcher says; a host's registration makes it so.
    void setHostRegistered(bool registered) { hostRegistered_ = registered; }

    const std::vector<Registration>& registrations() const { return registrations_; }
    // Waits, running the event loop, until at least count registrations arrived since the last start.
    bool waitForRegistrations(std::size_t count);
    // Waits until the item of this bus name registered since the last start, whatever else did (Qt's own
    // tray icon is an item too); returns its latest registration.
    std::optional<Registration> waitForRegistrationOf(const QString& service);

    // How often an item asked whether a host is there.
    int hostQuestions() const { return hostQuestions_; }

    QStringList registeredStatusNotifierItems() const;
    bool isStatusNotifierHostRegistered() const
    {
        ++hostQuestions_;
        return hostRegistered_;
    }
    int protocolVersion() const { return 0; }

public Q_SLOTS:
    void RegisterStatusNotifierItem(const QString& service);
    void RegisterStatusNotifierHost(const QString& service);

Q_SIGNALS:
    void StatusNotifierItemRegistered(const QString& item);
    void StatusNotifierItemUnregistered(const QString& item);
    void StatusNotifierHostRegistered();
    void StatusNotifierHostUnregistered();

private:
    QString connectionName_;
    int generation_ = 0;
    bool running_ = false;
    std::vector<Registration> registrations_;
    bool holding_ = false;
    QString refusal_;
    bool hostRegistered_ = true;
    mutable int hostQuestions_ = 0;
    std::vector<std::pair<QDBusMessage, Registration>> held_;
};

} // namespace testing_support

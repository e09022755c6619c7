#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <vector>

namespace testing_support {

// A notification server of the test's own (org.freedesktop.Notifications on the session bus, on a connection
// of its own): it records every Notify and answers with the actions the test chooses; or, as a server that hangs,
// records them and never replies.
class NotificationServer final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Call {
        QString appName;
        uint replacesId;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int timeout;
        uint id;
    };

    explicit NotificationServer(QStringList capabilities = { QStringLiteral("actions"), QStringLiteral("body") });
    ~NotificationServer() override;
    // Takes the name on the bus; false when another has it.
    bool start();
    void stop();

    const std::vector<Call>& calls() const { return calls_; }
    // The user chose an action of the notification.
    void invokeAction(uint id, const QString& action);
    // Whether Notify is replied to (the default).
    void setReplying(bool replying) { replying_ = replying; }

public slots:
    QStringList GetCapabilities();
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
        const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout);
    void CloseNotification(uint id);
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion);

private:
    QDBusConnection connection_;
    QStringList capabilities_;
    std::vector<Call> calls_;
    uint next_ = 1;
    bool replying_ = true;
};

} // namespace testing_support

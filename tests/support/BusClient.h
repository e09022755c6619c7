#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <map>

namespace testing_support {

// Another client of the test's session bus, as a panel or another process is: its own connection, so
// that calls go over the bus to objects of the test process. Calls wait for their answer while the
// event loop runs, because the called object answers from this same thread.
class BusClient final : public QObject {
    Q_OBJECT
public:
    explicit BusClient(const QString& name);
    ~BusClient() override;

    QDBusConnection connection() const;
    QDBusMessage call(const QString& service, const QString& path, const QString& interface, const QString& method,
        const QVariantList& arguments = {});
    QDBusMessage getProperty(
        const QString& service, const QString& path, const QString& interface, const QString& name);

    // Counts the signals with this member that the service sends from the path, whatever their arguments.
    bool watchSignal(const QString& service, const QString& path, const QString& interface, const QString& member);
    int signalCount(const QString& member) const;
    // The arguments of the last signal with that member.
    QVariantList lastSignalArguments(const QString& member) const;

private Q_SLOTS:
    void signalArrived(const QDBusMessage& message);

private:
    QString name_;
    std::map<QString, int> counts_;
    std::map<QString, QVariantList> lastArguments_;
};

} // namespace testing_support

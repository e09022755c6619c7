#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

namespace platform {

// An object exported on a bus at a path for as long as this lives: its slots, signals and properties.
class DBusObjectExport final {
public:
    DBusObjectExport() = default;
    ~DBusObjectExport();
    DBusObjectExport(const DBusObjectExport&) = delete;
    DBusObjectExport& operator=(const DBusObjectExport&) = delete;

    // False when the connection is down or the path is taken.
    bool exportOn(QDBusConnection connection, const QString& path, QObject* object);

private:
    QDBusConnection connection_ { QStringLiteral("unconnected") };
    QString path_;
};

} // namespace platform

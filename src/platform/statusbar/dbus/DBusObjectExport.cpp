/*
 * Registers an object on a bus and takes it off again when the export is destroyed.
 */
#include "DBusObjectExport.h"

namespace platform {

DBusObjectExport::~DBusObjectExport()
{
    if (!path_.isEmpty())
        connection_.unregisterObject(path_);
}

bool DBusObjectExport::exportOn(QDBusConnection connection, const QString& path, QObject* object)
{
    if (!connection.isConnected()
        || !connection.registerObject(path, object,
            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals | QDBusConnection::ExportAllProperties))
        return false;
    // Kept only after success, so a failed export leaves the destructor no path to unregister.
    connection_ = connection;
    path_ = path;
    return true;
}

} // namespace platform

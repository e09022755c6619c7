#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>

#include <optional>
#include <string>

namespace platform {

// The desktop's light or dark appearance, from the settings portal's org.freedesktop.appearance
// color-scheme (1 is dark; anything else, or no portal, is light). It is kept in the system key
// "AppleInterfaceStyle" ("Dark" or absent), and every change is announced to this process as
// InterfaceThemeChangedNotification. A portal that does not run is not started for it: the value is
// read when the portal appears on the bus, started by the desktop or another program.
class PortalAppearance final : public QObject {
    Q_OBJECT
public:
    PortalAppearance();
    ~PortalAppearance() override;

    // Reads the current value without waiting for it; the answer arrives through the event loop.
    void start();

private Q_SLOTS:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void read();
    void apply(const std::optional<std::string>& style);

    QDBusConnection connection_;
    bool listening_ = false;
    std::optional<std::string> style_;
};

} // namespace platform

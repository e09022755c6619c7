/*
 * Follows the desktop's colour scheme over the session bus and turns it into a system value plus a
 * notification inside this process. Two sources feed it: an asynchronous read, made at start and
 * again when the portal registers its name, and the portal's change signal. Both unwrap the answer
 * with the same helper and end in apply, which alone writes the system value and remembers the
 * last style, so a repeated answer is not announced twice.
 */
#include "PortalAppearance.h"

#include <platform/core/DistributedNotificationCenter.h>
#include <platform/defaults/UserDefaults.h>

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>

namespace platform {

namespace {

    const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
    const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
    const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
    const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
    const QString colorSchemeKey = QStringLiteral("color-scheme");
    constexpr uint preferDark = 1;

    // Read answers with the value inside two variants (ReadOne and SettingChanged with one); unwrap as many
    // as there are.
    std::optional<std::string> styleFromValue(QVariant value)
    {
        // A Read answer holding variant(variant(uint 1)) takes one more pass here than a signal's
        // variant(uint 1); both end at 1 and give "Dark", while 0 or 2 gives no style.
        while (value.metaType() == QMetaType::fromType<QDBusVariant>())
            value = value.value<QDBusVariant>().variant();
        // The type is checked first because toUInt would also convert a text "1" or a true to 1.
        bool isNumber
            = value.metaType() == QMetaType::fromType<uint>() || value.metaType() == QMetaType::fromType<int>();
        if (isNumber && value.toUInt() == preferDark)
            return std::string("Dark");
        return std::nullopt;
    }

} // namespace

PortalAppearance::PortalAppearance()
    : connection_(QDBusConnection::sessionBus())
{
    // QtDBus looks up the slot's parameter types by name, and QDBusVariant's is only known once used.
    qRegisterMetaType<QDBusVariant>();
}

PortalAppearance::~PortalAppearance()
{
    // The arguments must match those of the connect in start, or the signal stays connected.
    if (listening_)
        connection_.disconnect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
            SLOT(settingChanged(QString, QString, QDBusVariant)));
}

void PortalAppearance::start()
{
    if (!connection_.isConnected())
        return;
    // Listening comes before the first read, so a change made while the read is under way still
    // arrives.
    listening_ = connection_.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"),
        this, SLOT(settingChanged(QString, QString, QDBusVariant)));
    auto* appearing
        = new QDBusServiceWatcher(portalService, connection_, QDBusServiceWatcher::WatchForRegistration, this);
    connect(appearing, &QDBusServiceWatcher::serviceRegistered, this, [this] { read(); });
    read();
}

void PortalAppearance::read()
{
    QDBusMessage read
        = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, QStringLiteral("Read"));
    read << appearanceGroup << colorSchemeKey;
    read.setAutoStartService(false);
    // The watcher is a child of this object, so destroying the object drops a pending call and its
    // callback never runs on a dead one.
    auto* watcher = new QDBusPendingCallWatcher(connection_.asyncCall(read), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        QDBusPendingReply<QDBusVariant> reply = *call;
        // No portal, or one without the key: the desktop's default, light.
        apply(reply.isError() ? std::nullopt : styleFromValue(QVariant::fromValue(reply.value())));
    });
}

void PortalAppearance::settingChanged(const QString& group, const QString& key, const QDBusVariant& value)
{
    if (group == appearanceGroup && key == colorSchemeKey)
        apply(styleFromValue(QVariant::fromValue(value)));
}

void PortalAppearance::apply(const std::optional<std::string>& style)
{
    // The value is stored before the notification goes out, so whoever hears it reads the new
    // style. As style_ starts empty, a first answer of light announces nothing, a first "Dark"
    // does.
    UserDefaults::setSystemValue("AppleInterfaceStyle", style);
    if (style == style_)
        return;
    style_ = style;
    DistributedNotificationCenter::defaultCenter().deliverLocally(Notification::of(InterfaceThemeChangedNotification));
}

} // namespace platform

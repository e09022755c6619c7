/*
 * Decides from environment variables and Qt's platform name whether windows go through Xwayland
 * and which kind of popup the compositor gets; an empty variable counts as unset.
 */
#include "XwaylandSession.h"

#include <QGuiApplication>
#include <QString>

namespace platform {

namespace {

    bool isSet(const char* variable) { return !qEnvironmentVariableIsEmpty(variable); }

} // namespace

void XwaylandSession::preferXwayland()
{
    if (isSet("WAYLAND_DISPLAY") && isSet("DISPLAY") && !isSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

bool XwaylandSession::active()
{
    return isSet("WAYLAND_DISPLAY") && QGuiApplication::platformName() == QLatin1String("xcb");
}

bool XwaylandSession::managedPopups() { return !onWlroots(); }

bool XwaylandSession::onWlroots()
{
    // XDG_CURRENT_DESKTOP may hold several names joined by colons, so it is searched, not
    // compared.
    QString desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP").toLower();
    return isSet("SWAYSOCK") || desktop.contains(QLatin1String("sway")) || desktop.contains(QLatin1String("wlroots"));
}

} // namespace platform

#!/usr/bin/python3
"""The desktop's settings portal as far as an application's colours go, for the host tests: answers
org.freedesktop.portal.Settings Read for org.freedesktop.appearance color-scheme with the scheme given
(light or dark), as xdg-desktop-portal does for the desktop's style. Usage: settings-portal.py light|dark
"""
import sys

from gi.repository import Gio, GLib

INTERFACE = """
<node>
  <interface name="org.freedesktop.portal.Settings">
    <method name="Read">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <method name="ReadAll">
      <arg type="as" name="namespaces" direction="in"/>
      <arg type="a{sa{sv}}" name="value" direction="out"/>
    </method>
    <signal name="SettingChanged">
      <arg type="s" name="namespace"/>
      <arg type="s" name="key"/>
      <arg type="v" name="value"/>
    </signal>
    <property name="version" type="u" access="read"/>
  </interface>
</node>
"""
SCHEMES = {"light": 2, "dark": 1}


def main():
    scheme = SCHEMES[sys.argv[1]]
    loop = GLib.MainLoop()

    def call(connection, sender, path, interface, method, parameters, invocation):
        if method == "Read" and tuple(parameters.unpack()) == ("org.freedesktop.appearance", "color-scheme"):
            invocation.return_value(GLib.Variant("(v)", (GLib.Variant("v", GLib.Variant("u", scheme)),)))
        elif method == "ReadAll":
            values = {"org.freedesktop.appearance": {"color-scheme": GLib.Variant("u", scheme)}}
            invocation.return_value(GLib.Variant("(a{sa{sv}})", (values,)))
        else:
            invocation.return_dbus_error("org.freedesktop.portal.Error.NotFound", "Requested setting not found")

    def get_property(connection, sender, path, interface, name):
        return GLib.Variant("u", 1)

    def acquired(connection, name):
        node = Gio.DBusNodeInfo.new_for_xml(INTERFACE)
        connection.register_object("/org/freedesktop/portal/desktop", node.interfaces[0], call, get_property, None)

    Gio.bus_own_name(Gio.BusType.SESSION, "org.freedesktop.portal.Desktop", Gio.BusNameOwnerFlags.NONE,
                     acquired, None, lambda *args: loop.quit())
    loop.run()


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Velmora's exported menu (com.canonical.dbusmenu) as a panel reads it, for the host tests.

  exported-menu.py labels SERVICE          one line a top-level entry: id, enabled (1 or 0), label
  exported-menu.py click SERVICE LABEL     sends "clicked" to the entry with that label
"""
import sys

from gi.repository import Gio, GLib

PATH = "/MenuBar"
INTERFACE = "com.canonical.dbusmenu"


def call(bus, service, method, arguments, reply):
    return bus.call_sync(service, PATH, INTERFACE, method, arguments, GLib.VariantType(reply),
                         Gio.DBusCallFlags.NONE, 10000, None).unpack()


def entries(bus, service):
    _, (_, _, children) = call(bus, service, "GetLayout", GLib.Variant("(iias)", (0, -1, [])), "(u(ia{sv}av))")
    for child in children:
        identifier, properties, _ = child
        if properties.get("type") == "separator":
            continue
        yield identifier, properties.get("enabled", True), properties.get("label", "")


def main():
    command, service = sys.argv[1], sys.argv[2]
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    if command == "labels":
        for identifier, enabled, label in entries(bus, service):
            print(f"{identifier}\t{int(enabled)}\t{label}")
    elif command == "click":
        wanted = sys.argv[3]
        for identifier, _, label in entries(bus, service):
            if label == wanted:
                call(bus, service, "Event", GLib.Variant("(isvu)", (identifier, "clicked", GLib.Variant("s", ""), 0)),
                     "()")
                return
        sys.exit(f"exported-menu: no entry {wanted!r}")
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()

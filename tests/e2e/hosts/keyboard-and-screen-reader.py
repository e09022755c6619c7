#!/usr/bin/python3
"""The open menu from the keyboard, with a screen reader's ears (AT-SPI): Down reaches the calendar, which
shows a focus ring and is heard as a table named by its month, its cells by their full dates and today
marked; Right shows the next month, Home comes back; Down goes on through the event rows (each heard with
its title, time and location) to "Preferences...". Started before Velmora, so that Velmora learns of its
listening as it starts: it says so in DIR/listening, then waits for the item's place in DIR/item ("X Y"),
clicks it and goes on.

  keyboard-and-screen-reader.py DIR EVENT-TITLE
"""
import datetime
import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# Only a hang takes this long.
DEADLINE = 60
HERE = os.path.dirname(os.path.abspath(__file__))
focused = []
heard = []


def on_state(event):
    heard.append(event)
    if event.type == "object:state-changed:focused" and event.detail1:
        focused.append(event.source)


def describe(node):
    try:
        return f"{node.get_role_name()} {node.get_name()!r}"
    except GLib.Error:
        return "(gone)"


def wait_for(condition, what):
    """Runs the event loop until condition() gives something; fails after the deadline."""
    end = time.monotonic() + DEADLINE
    while time.monotonic() < end:
        while GLib.MainContext.default().iteration(False):
            pass
        found = condition()
        if found:
            return found
        time.sleep(0.05)
    sys.exit(f"FAIL: {what} (focus went to: {', '.join(describe(n) for n in focused[-6:]) or 'nothing'})")


def role_of(node):
    try:
        return node.get_role()
    except GLib.Error:
        return None


def from_velmora(node):
    try:
        return node.get_application().get_name() == "org.velmora.Velmora"
    except GLib.Error:
        return False


def open_heard(x, y):
    """Opens the menu with a click, until Velmora's events show that it knows someone listens (Qt learns of a
    new listener by a signal of its own, some time after it registered)."""
    end = time.monotonic() + DEADLINE
    while time.monotonic() < end:
        heard.clear()
        subprocess.run(["xdotool", "mousemove", x, y, "click", "1"], check=True)
        tried = time.monotonic() + 5
        while time.monotonic() < tried:
            GLib.MainContext.default().iteration(False)
            if any(from_velmora(event.source) for event in heard):
                return
            time.sleep(0.05)
        subprocess.run(["xdotool", "key", "Escape"], check=True)
    sys.exit("FAIL: the menu opened unheard")


def press(key):
    focused.clear()
    subprocess.run(["xdotool", "key", key], check=True)


def focus_with_role(role):
    def condition():
        for node in reversed(focused):
            try:
                if node.get_role() == role:
                    return node
            except GLib.Error:
                continue
        return None

    return condition


def screenshot(path):
    subprocess.run(["import", "-window", "root", path], check=True)


def children(node):
    return [node.get_child_at_index(i) for i in range(node.get_child_count())]


def main():
    shots, title = sys.argv[1], sys.argv[2]
    listener = Atspi.EventListener.new(on_state)
    listener.register("object:state-changed")
    with open(f"{shots}/listening", "w"):
        pass
    place = f"{shots}/item"
    x, y = wait_for(lambda: os.path.exists(place) and open(place).read().split(), "Velmora's item never showed")
    today = datetime.date.today()
    month = today.strftime("%B %Y")
    next_month = (today.replace(day=1) + datetime.timedelta(days=32)).strftime("%B %Y")
    # The day as en_US writes a full date.
    today_cell = f"{today.strftime('%A')}, {today.strftime('%B')} {today.day}, {today.year}, today"

    open_heard(x, y)
    # The pointer leaves the menu alone: the keyboard alone moves in it.
    subprocess.run(["xdotool", "mousemove", "10", "10"], check=True)
    screenshot(f"{shots}/keyboard-before.png")
    press("Down")
    table = wait_for(focus_with_role(Atspi.Role.TABLE), "Down did not give the calendar the keyboard")
    print(f"Down: {describe(table)}, {table.get_child_count()} children")
    if table.get_name() != month:
        sys.exit(f"FAIL: the calendar is named {table.get_name()!r}, not {month!r}")
    cells = [c for c in children(table) if c.get_role() == Atspi.Role.TABLE_CELL]
    names = [c.get_name() for c in cells]
    if today_cell not in names:
        sys.exit(f"FAIL: no cell {today_cell!r} among {names[:10]}...")
    outside = [n for n in names if n.endswith(", outside this month")]
    grid = table.get_table_iface() if hasattr(table, "get_table_iface") else table.get_table()
    print(f"  cell {today_cell!r}; {len(outside)} cells outside this month, e.g. {outside[0]!r};"
          f" {grid.get_n_rows()} rows of {grid.get_n_columns()}")
    buttons = [c.get_name() for c in children(table) if c.get_role() == Atspi.Role.PUSH_BUTTON]
    if buttons != ["Previous month", "Today", "Next month"]:
        sys.exit(f"FAIL: the calendar's buttons are {buttons}")
    print(f"  buttons {buttons}")
    screenshot(f"{shots}/keyboard-calendar.png")
    ring = subprocess.run([f"{HERE}/panel-pictures.py", "box", f"{shots}/keyboard-before.png",
                           f"{shots}/keyboard-calendar.png", "0", "0", "4000", "4000"],
                          check=True, capture_output=True, text=True).stdout.strip()
    if not ring:
        sys.exit("FAIL: the calendar shows no mark of the keyboard")
    print(f"  the focus ring changed {ring.replace(' ', ',')} (w,h,x,y) of the screen")

    press("Right")
    wait_for(lambda: table.get_name() == next_month, f"Right did not show {next_month}")
    print(f"Right: {describe(table)}")
    press("Home")
    wait_for(lambda: table.get_name() == month, f"Home did not come back to {month}")
    print(f"Home: {describe(table)}")

    rows = []
    for _ in range(12):
        press("Down")
        # The item's own widget takes the focus before the row in it does: the row or the command counts.
        node = wait_for(lambda: next((n for n in reversed(focused) if role_of(n) in (Atspi.Role.LIST_ITEM,
                                      Atspi.Role.MENU_ITEM)), None), "Down moved the keyboard nowhere")
        if node.get_role() == Atspi.Role.LIST_ITEM:
            rows.append(node.get_name())
            print(f"Down: {describe(node)} in {describe(node.get_parent())}")
            continue
        print(f"Down: {describe(node)}")
        if node.get_name() == "Preferences...":
            break
    else:
        sys.exit("FAIL: Down never reached Preferences...")
    if not any(row.startswith(f"{title}, ") for row in rows):
        sys.exit(f"FAIL: no event row reads {title!r} with its time and location: {rows}")


if __name__ == "__main__":
    main()

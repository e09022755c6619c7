#!/usr/bin/python3
"""The open menu from the keyboard, with a screen reader's ears (AT-SPI). Down gives the calendar the keyboard:
today's cell is focused, with a ring, and heard by its full date in a table named by its month (the last focus
heard is that cell, never a nameless widget). Right and Left move the focus a day, Page Down a month (the table
then named by the next month), Home back to today. Tab goes on through the event rows (each heard with its title,
time and location) to "Preferences...", and Up comes back to today's cell. Then Down, Right and Right reach the
day nine days on, Return chooses it, and Tab reaches that day's event row. Started before Velmora, so that Velmora learns
of its listening as it starts: it says so in DIR/listening, then waits for the item's place in DIR/item ("X Y"),
clicks it and goes on.

  keyboard-and-screen-reader.py DIR EVENT-TITLE DAY-EVENT-TITLE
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


def name_of(node):
    try:
        return node.get_name()
    except GLib.Error:
        return None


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
    # What the key before left focused: never a nameless widget of Velmora's.
    if focused and from_velmora(focused[-1]) and name_of(focused[-1]) == "":
        sys.exit(f"FAIL: the focus heard last is a nameless {describe(focused[-1])}")
    focused.clear()
    subprocess.run(["xdotool", "key", key], check=True)


def full_date(day):
    """The day as en_US writes a full date, as its cell begins its name."""
    return f"{day.strftime('%A')}, {day.strftime('%B')} {day.day}, {day.year}"


def focused_cell(prefix):
    """The condition: the focus heard last is a cell whose name begins with prefix."""
    def condition():
        if not focused or role_of(focused[-1]) != Atspi.Role.TABLE_CELL:
            return None
        return focused[-1] if (name_of(focused[-1]) or "").startswith(prefix) else None

    return condition


def rows_to_menu_item():
    """Tab on from the calendar: the event rows heard, up to the first command."""
    rows = []
    for _ in range(12):
        press("Tab")
        # The item's own widget takes the focus before the row in it does: the row or the command counts.
        node = wait_for(lambda: next((n for n in reversed(focused) if role_of(n) in (Atspi.Role.LIST_ITEM,
                                      Atspi.Role.MENU_ITEM)), None), "Tab moved the keyboard nowhere")
        if node.get_role() == Atspi.Role.MENU_ITEM:
            print(f"Tab: {describe(node)}")
            return rows, node.get_name()
        rows.append(node.get_name())
        print(f"Tab: {describe(node)} in {describe(node.get_parent())}")
    sys.exit(f"FAIL: Tab never left the event rows: {rows}")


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


def month_of(day):
    return day.strftime("%B %Y")


def main():
    shots, title, day_title = sys.argv[1], sys.argv[2], sys.argv[3]
    listener = Atspi.EventListener.new(on_state)
    listener.register("object:state-changed")
    with open(f"{shots}/listening", "w"):
        pass
    place = f"{shots}/item"
    x, y = wait_for(lambda: os.path.exists(place) and open(place).read().split(), "Velmora's item never showed")
    today = datetime.date.today()
    one_day = datetime.timedelta(days=1)
    first_next = (today.replace(day=1) + datetime.timedelta(days=32)).replace(day=1)
    # Page Down keeps the day of the month, or takes the last day of a shorter month.
    last_next = ((first_next + datetime.timedelta(days=32)).replace(day=1) - one_day).day
    month_on = first_next.replace(day=min(today.day, last_next))

    open_heard(x, y)
    # The pointer leaves the menu alone: the keyboard alone moves in it.
    subprocess.run(["xdotool", "mousemove", "10", "10"], check=True)
    screenshot(f"{shots}/keyboard-before.png")
    press("Down")
    cell = wait_for(focused_cell(f"{full_date(today)}, today"), "Down did not give today's cell the keyboard")
    table = cell.get_parent()
    print(f"Down: {describe(cell)} in {describe(table)}, {table.get_child_count()} children")
    if table.get_role() != Atspi.Role.TABLE or table.get_name() != month_of(today):
        sys.exit(f"FAIL: the cell is in {describe(table)}, not the table {month_of(today)!r}")
    cells = [c for c in children(table) if c.get_role() == Atspi.Role.TABLE_CELL]
    outside = [c.get_name() for c in cells if c.get_name().endswith(", outside this month")]
    grid = table.get_table_iface() if hasattr(table, "get_table_iface") else table.get_table()
    print(f"  {len(outside)} cells outside this month, e.g. {outside[0]!r};"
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

    for key, day, marks in (("Right", today + one_day, ""), ("Left", today, ", today"),
                            ("Page_Down", month_on, ""), ("Home", today, ", today")):
        press(key)
        cell = wait_for(focused_cell(f"{full_date(day)}{marks}"), f"{key} did not focus {full_date(day)}")
        if cell.get_parent().get_name() != month_of(day):
            sys.exit(f"FAIL: after {key} the calendar is named {cell.get_parent().get_name()!r}")
        print(f"{key}: {describe(cell)} in {describe(cell.get_parent())}")

    rows, command = rows_to_menu_item()
    if not any(row.startswith(f"{title}, ") for row in rows):
        sys.exit(f"FAIL: no event row reads {title!r} with its time and location: {rows}")

    # A day's events from the keyboard alone: Up back through the rows to the calendar, on today again.
    for _ in range(12):
        press("Up")
        node = wait_for(lambda: next((n for n in reversed(focused) if role_of(n) in (Atspi.Role.LIST_ITEM,
                                      Atspi.Role.MENU_ITEM, Atspi.Role.TABLE_CELL)), None), "Up moved nowhere")
        if node.get_role() == Atspi.Role.TABLE_CELL:
            break
    wait_for(focused_cell(f"{full_date(today)}, today"), "Up did not give today's cell the keyboard again")
    chosen = today + datetime.timedelta(days=9)
    for key in ("Down", "Right", "Right"):
        press(key)
    cell = wait_for(focused_cell(full_date(chosen)), f"Down, Right, Right did not focus {full_date(chosen)}")
    print(f"Down, Right, Right: {describe(cell)}")
    press("Return")
    screenshot(f"{shots}/keyboard-day.png")
    rows, command = rows_to_menu_item()
    if not any(row.startswith(f"{day_title}, ") for row in rows) or any(row.startswith(title) for row in rows):
        sys.exit(f"FAIL: Return on {full_date(chosen)} did not list that day's events: {rows}")


if __name__ == "__main__":
    main()

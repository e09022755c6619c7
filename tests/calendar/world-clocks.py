#!/usr/bin/env python3
"""Writes the expected rows of the world clocks' tests, worked out with Python's zoneinfo (the system's time zone
database) rather than with the code under test.

Usage: world-clocks.py OUTPUT.inc
"""
import datetime
import sys
import zoneinfo

# A zone shown, the local zone, and the instant in UTC: both hemispheres' summer times starting and ending,
# half-hour and 45-minute offsets, a leap day, and the date line between Pago Pago and Kiritimati.
CASES = (
    ("Asia/Tokyo", "Europe/Berlin", "2026-03-28T22:30"),
    ("Asia/Tokyo", "Europe/Berlin", "2026-03-29T01:30"),
    ("America/New_York", "Europe/Berlin", "2026-03-20T12:00"),
    ("America/New_York", "Europe/Berlin", "2026-10-30T12:00"),
    ("Australia/Sydney", "Europe/London", "2026-04-04T15:00"),
    ("Australia/Sydney", "Europe/London", "2026-04-04T17:00"),
    ("Australia/Sydney", "Europe/London", "2026-10-04T01:00"),
    ("Asia/Kolkata", "America/Los_Angeles", "2024-02-29T20:00"),
    ("Asia/Kathmandu", "UTC", "2025-12-31T20:00"),
    ("America/St_Johns", "Europe/Berlin", "2025-07-01T12:00"),
    ("America/St_Johns", "Europe/Berlin", "2025-01-15T12:00"),
    ("Australia/Adelaide", "Asia/Tokyo", "2027-01-04T10:00"),
    ("Australia/Adelaide", "Asia/Tokyo", "2027-07-04T10:00"),
    ("Pacific/Auckland", "America/New_York", "2028-11-05T06:30"),
    ("Pacific/Pago_Pago", "Pacific/Kiritimati", "2025-06-15T12:00"),
    ("Pacific/Pago_Pago", "Pacific/Kiritimati", "2025-06-15T10:30"),
    ("Pacific/Kiritimati", "Pacific/Pago_Pago", "2025-06-15T10:30"),
    ("America/Sao_Paulo", "Asia/Tehran", "2030-03-21T21:00"),
    ("Europe/Berlin", "Europe/Berlin", "2030-06-01T12:00"),
)


def difference(seconds):
    minutes = abs(seconds) // 60
    sign = "+" if seconds > 0 else "\u2212" if seconds < 0 else ""
    if minutes % 60 == 0:
        return f"{sign}{minutes // 60} h"
    if minutes < 60:
        return f"{sign}{minutes} min"
    return f"{sign}{minutes // 60} h {minutes % 60} min"


def time_text(moment):
    # The events list's fixed time pattern, h:mmaa.
    hour = moment.hour % 12 or 12
    return f"{hour}:{moment.minute:02d}{'AM' if moment.hour < 12 else 'PM'}"


def main():
    lines = []
    for zone, local, instant in CASES:
        utc = datetime.datetime.fromisoformat(instant).replace(tzinfo=datetime.timezone.utc)
        there = utc.astimezone(zoneinfo.ZoneInfo(zone))
        here = utc.astimezone(zoneinfo.ZoneInfo(local))
        offset = int((there.utcoffset() - here.utcoffset()).total_seconds())
        days = (there.date() - here.date()).days
        weekday = there.strftime("%A")
        lines.append(
            f'{{ "{zone}", "{local}", {int(utc.timestamp())}, "{time_text(there)}", {days}, "{weekday}", '
            f'"{difference(offset)}" }},'
        )
    with open(sys.argv[1], "w", encoding="utf-8") as output:
        output.write("// Made by world-clocks.py from Python's zoneinfo.\n")
        output.write("const ExpectedClock expectedClocks[] = {\n" + "\n".join(lines) + "\n};\n")


main()

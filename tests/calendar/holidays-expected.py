#!/usr/bin/env python3
"""Writes the holidays the calendar's tests expect, taken from python3-holidays itself for a table of regions
and years, so that the data files the build makes and the program's reading of them are checked against the
source.

Usage: holidays-expected.py OUTPUT.inc
"""
import sys

import holidays

YEARS = range(2024, 2031)
# Region, the package's class and its keyword arguments. Iran and Saudi Arabia are not in Debian 12's
# package (0.10.1): they have no data, and the tests expect none.
REGIONS = (
    ("DE", "DE", {}),
    ("DE-BY", "DE", {"prov": "BY"}),
    ("US", "US", {}),
    ("US-CA", "US", {"state": "CA"}),
    ("GB-SCT", "Scotland", {}),
    ("FR", "FRA", {}),
    ("JP", "JP", {}),
    ("IN", "IND", {}),
    ("BR", "BR", {}),
    ("IL", "IL", {}),
)


def escaped(text):
    return text.replace("\\", "\\\\").replace('"', '\\"')


def main():
    lines = ["// Made by holidays-expected.py from python3-holidays.", "const ExpectedHoliday expectedHolidays[] = {"]
    for region, name, keywords in REGIONS:
        days = getattr(holidays, name)(years=list(YEARS), **keywords)
        for day, holiday in sorted(days.items()):
            lines.append(f'    {{ "{region}", {day.year}, {day.month}, {day.day}, "{escaped(holiday)}" }},')
    lines.append("};")
    lines.append("const char* const expectedRegions[] = { " + ", ".join(f'"{r}"' for r, _, _ in REGIONS) + " };")
    lines.append("constexpr int firstExpectedYear = %d, lastExpectedYear = %d;" % (YEARS[0], YEARS[-1]))
    with open(sys.argv[1], "w", encoding="utf-8") as output:
        output.write("\n".join(lines) + "\n")


main()

#!/usr/bin/env python3
"""Writes the public holidays Velmora shows, from Debian's python3-holidays, one file a region.

Usage: generate-holidays.py OUTPUT_FOLDER FIRST_YEAR LAST_YEAR

For every country the package knows (by its ISO 3166-1 alpha-2 code) and every subdivision it knows of one
("DE-BY", "US-CA", "GB-SCT"), OUTPUT_FOLDER/REGION.tsv holds a line "YYYY-MM-DD<TAB>name" a holiday, in date
order, substitute days included, the names in the region's language where the package has it. regions.tsv
lists the regions, one a line. A country whose holidays the package computes wrong for a year is an error.
"""
import datetime
import os
import sys

try:
    import holidays
except ImportError:
    sys.exit("generate-holidays.py: Debian's python3-holidays is needed (apt-get install python3-holidays)")

# The package's classes that go by another code than the ISO one; GB's regional days are tagged by region in
# the United Kingdom's own list, so the kingdom takes only the untagged ones and each nation its own class.
RENAMED = {"FR": "FRA", "IN": "IND"}
LEFT_OUT = {"UK"}
NATIONS = {"GB-ENG": "England", "GB-SCT": "Scotland", "GB-WLS": "Wales", "GB-NIR": "NorthernIreland"}


def countries():
    for name in sorted(dir(holidays)):
        cls = getattr(holidays, name)
        if len(name) == 2 and name.isupper() and isinstance(cls, type) and name not in LEFT_OUT:
            yield name, cls
    for code, name in RENAMED.items():
        yield code, getattr(holidays, name)


def subdivisions(cls):
    for attribute, keyword in (("PROVINCES", "prov"), ("STATES", "state")):
        for code in getattr(cls, attribute, []) or []:
            if code.isascii() and code.replace("_", "").isalnum() and len(code) <= 3:
                yield code, keyword


def write(folder, region, days):
    with open(os.path.join(folder, region + ".tsv"), "w", encoding="utf-8") as output:
        # Two holidays of one day come as one name, joined by ", ".
        for day, name in sorted(days.items()):
            output.write(f"{day.isoformat()}\t{name}\n")


def main():
    folder, first, last = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    os.makedirs(folder, exist_ok=True)
    years = list(range(first, last + 1))
    regions = []
    for code, cls in countries():
        days = cls(years=years)
        if code == "GB":
            days = {day: name for day, name in days.items() if "[" not in name}
        write(folder, code, days)
        regions.append(code)
        for subdivision, keyword in subdivisions(cls):
            write(folder, f"{code}-{subdivision}", cls(years=years, **{keyword: subdivision}))
            regions.append(f"{code}-{subdivision}")
    for region, name in NATIONS.items():
        write(folder, region, getattr(holidays, name)(years=years))
        regions.append(region)
    with open(os.path.join(folder, "regions.tsv"), "w", encoding="utf-8") as output:
        output.write("".join(region + "\n" for region in sorted(regions)))


main()

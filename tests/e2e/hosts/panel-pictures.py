#!/usr/bin/python3
"""Looks at screenshots of a panel as a person would, for the host tests.

  panel-pictures.py box BEFORE AFTER X Y W H       where AFTER differs from BEFORE inside the region:
                                                   prints "W H X Y", nothing when they are the same
  panel-pictures.py icon BEFORE AFTER X Y W H      finds Velmora's icon in the region (the item's place)
                                                   of AFTER by its shape, from the item's own pixmaps on
                                                   the bus, and prints "CONTRAST X Y SIZE": the contrast
                                                   ratio (WCAG) of its strokes with the panel around it
"""
import subprocess
import sys

# Channels may differ this much (out of 765) from compression or dithering without counting as a change.
UNCHANGED = 24
# Where a mask is this opaque (of 255), a pixel belongs to the icon's strokes; this clear, to its
# surroundings.
SOLID = 200
CLEAR = 40
# How far apart (of 765) the strokes' colour and the colour between them must be for a match.
MATCH = 120


def load(path):
    ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout
    fields = ppm.split(maxsplit=3)
    width, height = int(fields[1]), int(fields[2])
    # The pixels are the last bytes: their first ones may look like the header's spaces (a gray of 32).
    return width, height, ppm[-width * height * 3:]


def pixels(picture, x, y, w, h):
    width, height, data = picture
    for row in range(max(0, y), min(height, y + h)):
        for column in range(max(0, x), min(width, x + w)):
            offset = (row * width + column) * 3
            yield column, row, tuple(data[offset:offset + 3])


def luminance(rgb):
    def linear(channel):
        c = channel / 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4

    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def changed_box(before, after, region):
    left = top = None
    right = bottom = -1
    for (x, y, old), (_, _, new) in zip(pixels(before, *region), pixels(after, *region)):
        if sum(abs(o - n) for o, n in zip(old, new)) > UNCHANGED:
            left = x if left is None else min(left, x)
            top = y if top is None else min(top, y)
            right, bottom = max(right, x), max(bottom, y)
    if left is None:
        return None
    return right - left + 1, bottom - top + 1, left, top


def item_mask():
    """The alpha of the item's largest pixmap, as rows of 0..255."""
    from gi.repository import Gio, GLib

    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    reply = bus.call_sync("org.velmora.Velmora", "/StatusNotifierItem", "org.freedesktop.DBus.Properties", "Get",
                          GLib.Variant("(ss)", ("org.kde.StatusNotifierItem", "IconPixmap")), None,
                          Gio.DBusCallFlags.NONE, 10000, None)
    width, height, data = max(reply.unpack()[0], key=lambda pixmap: pixmap[1])
    return [[data[(y * width + x) * 4] for x in range(width)] for y in range(height)]


def scaled(mask, size):
    """The mask at size x size, each pixel the mean of the source pixels it covers."""
    source = len(mask)
    rows = []
    for y in range(size):
        row = []
        y0, y1 = y * source // size, max(y * source // size + 1, (y + 1) * source // size)
        for x in range(size):
            x0, x1 = x * source // size, max(x * source // size + 1, (x + 1) * source // size)
            values = [mask[j][i] for j in range(y0, y1) for i in range(x0, x1)]
            row.append(sum(values) // len(values))
        rows.append(row)
    return rows


def colour_at(picture, x, y):
    offset = (y * picture[0] + x) * 3
    return tuple(picture[2][offset:offset + 3])


def find_icon(after, region, mask):
    """The size and place where the icon's shape shows best: its strokes far from the colour between them."""
    x0, y0, w, h = region
    best = None
    for size in range(12, min(h, 48) + 1):
        shape = scaled(mask, size)
        solid = [(i, j) for j in range(size) for i in range(size) if shape[j][i] >= SOLID]
        clear = [(i, j) for j in range(size) for i in range(size) if shape[j][i] <= CLEAR]
        if not solid or not clear:
            continue
        for y in range(y0, y0 + h - size + 1):
            for x in range(x0, x0 + w - size + 1):
                strokes = [colour_at(after, x + i, y + j) for i, j in solid]
                between = [colour_at(after, x + i, y + j) for i, j in clear]
                score = sum(abs(sum(c[k] for c in strokes) / len(strokes) - sum(c[k] for c in between) / len(between))
                            for k in range(3))
                if best is None or score > best[0]:
                    best = (score, x, y, size, solid, clear)
    return best


def panel_colour(after, region, icon, clear):
    """The panel's colour around the icon: the commonest colour between its strokes and around it in the
    item's place (the panel beside the label, or the tray that grew with the icon)."""
    x0, y0, w, h = region
    x, y, size = icon
    counts = {}

    def count(px, py):
        colour = colour_at(after, px, py)
        counts[colour] = counts.get(colour, 0) + 1

    for i, j in clear:
        count(x + i, y + j)
    for py in range(max(0, y0 - 2), min(after[1], y0 + h + 2)):
        for px in range(max(0, x0 - 2), min(after[0], x0 + w + 2)):
            if not (x <= px < x + size and y <= py < y + size):
                count(px, py)
    return max(counts, key=counts.get)


def icon_contrast(before, after, region):
    best = find_icon(after, region, item_mask())
    if best is None or best[0] < MATCH:
        sys.exit(f"panel-pictures: no icon of Velmora's shape (best match {best[0] if best else 0:.0f})")
    score, x, y, size, solid, clear = best
    print(f"panel-pictures: icon matched by {score:.0f}", file=sys.stderr)
    strokes = [colour_at(after, x + i, y + j) for i, j in solid]
    ink = tuple(sum(c[k] for c in strokes) / len(strokes) for k in range(3))
    return contrast(ink, panel_colour(after, region, (x, y, size), clear)), x, y, size


def main():
    command, before, after = sys.argv[1], load(sys.argv[2]), load(sys.argv[3])
    region = tuple(int(v) for v in sys.argv[4:8])
    if command == "box":
        box = changed_box(before, after, region)
        if box:
            print(*box)
    elif command == "icon":
        ratio, x, y, size = icon_contrast(before, after, region)
        print(f"{ratio:.2f} {x} {y} {size}")
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()

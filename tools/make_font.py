#!/usr/bin/python3
"""Derives the game font data/kzw.ttf from a freely licensed rounded sans.

Usage: make_font.py BASE.ttf LICENCE(.gz) DATA_DIR

The base font's Reserved Font Name may not be the name of a modified
version, so the family is renamed; the licence and the original copyright
notice go beside the font. Four symbols are mapped at U+007F..U+0082, the
bytes the game's texts use for them: an up and a down arrow (the base
font's own, where it has them) and a right- and a left-pointing triangle,
drawn here where it lacks them. Run with Debian's /usr/bin/python3, which
has fontTools.
"""

import gzip
import os
import sys

from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

FAMILY = "Kzw Round"
POSTSCRIPT = "KzwRound-Bold"

SCROLL_UP, SCROLL_DOWN, INCREASE, DECREASE = 0x7F, 0x80, 0x81, 0x82

# The game lays its texts out for a narrower face than the base font's:
# labels such as "Music Volume" must end before the controls beside them.
CONDENSE = 0.8


def condense(font, factor):
    """Narrows every glyph and advance; drops the hinting and the GPOS
    positioning that were made for the original widths."""
    glyf = font["glyf"]
    hmtx = font["hmtx"]
    for name in font.getGlyphOrder():
        glyph = glyf[name]
        if glyph.isComposite():
            for component in glyph.components:
                component.x = round(component.x * factor)
        elif glyph.numberOfContours > 0:
            glyph.coordinates.scale((factor, 1))
            glyph.coordinates.toInt()
        if hasattr(glyph, "program"):
            glyph.program.fromBytecode(b"")
    for name in font.getGlyphOrder():
        glyph = glyf[name]
        glyph.recalcBounds(glyf)
        advance, _ = hmtx[name]
        hmtx[name] = (round(advance * factor), getattr(glyph, "xMin", 0))
    for table in ("fpgm", "prep", "cvt ", "GPOS"):
        if table in font:
            del font[table]
    font["OS/2"].xAvgCharWidth = round(font["OS/2"].xAvgCharWidth * factor)


def rounded_polygon(pen, points, radius):
    """A closed polygon whose corners are rounded by quadratic curves."""
    count = len(points)

    def toward(a, b, distance):
        dx, dy = b[0] - a[0], b[1] - a[1]
        length = (dx * dx + dy * dy) ** 0.5
        t = min(0.5, distance / length)
        return (round(a[0] + dx * t), round(a[1] + dy * t))

    starts = [toward(points[i], points[i - 1], radius) for i in range(count)]
    ends = [toward(points[i], points[(i + 1) % count], radius) for i in range(count)]
    pen.moveTo(ends[0])
    for i in range(1, count):
        pen.lineTo(starts[i])
        pen.qCurveTo(points[i], ends[i])
    pen.lineTo(starts[0])
    pen.qCurveTo(points[0], ends[0])
    pen.closePath()


def triangle_glyph(font, pointing_right):
    """A solid triangle as tall as the capitals, centred on their middle."""
    cap = getattr(font["OS/2"], "sCapHeight", 0) or 780
    height = round(cap * 0.86)
    width = round(height * 0.9)
    bearing = 70
    low = round((cap - height) / 2)
    if pointing_right:
        # Counter-clockwise outer contours fill in TrueType only when
        # clockwise: list the corners clockwise.
        corners = [(bearing, low), (bearing, low + height), (bearing + width, low + height // 2)]
    else:
        corners = [(bearing + width, low + height), (bearing + width, low),
                   (bearing, low + height // 2)]
    pen = TTGlyphPen(None)
    rounded_polygon(pen, corners, 60)
    return pen.glyph(), width + 2 * bearing


def add_glyph(font, name, glyph, advance):
    font["glyf"][name] = glyph
    glyph.recalcBounds(font["glyf"])
    font["hmtx"][name] = (advance, glyph.xMin)
    if name not in font.getGlyphOrder():
        font.setGlyphOrder(font.getGlyphOrder() + [name])


def main():
    base, licence, data = sys.argv[1:4]
    font = TTFont(base)
    cmap = font.getBestCmap()
    missing = [c for c in range(0x20, 0x7F) if c not in cmap]
    if missing:
        sys.exit("make_font: the base font lacks %s" % missing)

    condense(font, CONDENSE)

    symbols = {}
    for code, wanted in ((SCROLL_UP, 0x2191), (SCROLL_DOWN, 0x2193)):
        if wanted not in cmap:
            sys.exit("make_font: the base font has no arrow U+%04X" % wanted)
        symbols[code] = cmap[wanted]
    for code, right, name in ((INCREASE, True, "kzw.increase"), (DECREASE, False, "kzw.decrease")):
        glyph, advance = triangle_glyph(font, right)
        add_glyph(font, name, glyph, advance)
        symbols[code] = name

    # Only Unicode maps stay, so every reader takes the same one; the
    # symbols go into each.
    tables = font["cmap"].tables
    font["cmap"].tables = [t for t in tables if t.isUnicode()]
    for table in font["cmap"].tables:
        for code, name in symbols.items():
            table.cmap[code] = name

    names = font["name"]
    original = names.getDebugName(0) or ""
    for record in list(names.names):
        if record.nameID in (1, 3, 4, 6, 16, 17, 18, 21, 22):
            names.removeNames(nameID=record.nameID)
    for name_id, text in ((1, FAMILY), (2, "Bold"), (3, "1.0;" + POSTSCRIPT), (4, FAMILY + " Bold"),
                          (6, POSTSCRIPT)):
        names.setName(text, name_id, 3, 1, 0x409)
        names.setName(text, name_id, 1, 0, 0)
    description = ("Kzw Round is a modified version of Comfortaa Bold for the game Quorvane: "
                   "renamed, narrowed to 80 %, with four symbol glyphs added.")
    names.setName(description, 10, 3, 1, 0x409)
    names.setName(description, 10, 1, 0, 0)
    # A changed font's signature no longer holds.
    if "DSIG" in font:
        del font["DSIG"]
    font["head"].fontRevision = 1.0

    os.makedirs(data, exist_ok=True)
    # A fixed modification time keeps the bytes the same on every run.
    font.recalcTimestamp = False
    font["head"].modified = font["head"].created
    font.save(os.path.join(data, "kzw.ttf"))

    opener = gzip.open if licence.endswith(".gz") else open
    with opener(licence, "rt", encoding="utf-8") as source:
        licence_text = source.read()
    with open(os.path.join(data, "kzw-licence.txt"), "w", encoding="utf-8") as out:
        out.write("kzw.ttf (font family \"%s\") is a Modified Version of Comfortaa Bold.\n"
                  % FAMILY)
        out.write("Changes: the family is renamed, the glyphs are narrowed to 80 % of their width\n"
                  "(the hinting and the GPOS positioning are dropped with it), the arrows are\n"
                  "mapped at U+007F and U+0080, and two triangles are added at U+0081 and U+0082.\n\n")
        out.write("Original notice: %s\n\n" % original)
        out.write(licence_text)


if __name__ == "__main__":
    main()

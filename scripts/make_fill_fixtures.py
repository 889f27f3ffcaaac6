#!/usr/bin/python3
"""Writes the fixtures of filled areas into tests/data/ with ezdxf (Debian's python3-ezdxf;
run it with /usr/bin/python3):

  fills.dxf   R2004, in a row of 20-unit cells from x = 0:
              0   solid hatches of a square with an island holding an island, one per
                  style (75 = 0, 1, 2) at y = 0, 25, 50;
              20  ANSI31 at scales 0.5, 2 and 8 (y = 0, 25, 50) and a two-line pattern
                  (a dashed 0-degree line 2 apart and a solid 90-degree line 3 apart; ezdxf takes
                  the offsets in the pattern's frame); ANSI31 at scale 2 turned 60 degrees
                  (y = 100); at 30 degrees (y = 75);
              40  a gradient hatch (y = 0); a SOLID quadrilateral and a SOLID triangle
                  (y = 25); a TRACE (y = 50);
              60  TEXT in the alignments left, center, right, middle, aligned and fit,
                  then top left, middle center and bottom right, 5 units high (y = 0 ..
                  120, 15 apart);
              80  POINTs at (80, 10), (85, 10), (90, 10);
              100 a LEADER with its arrowhead (y = 0).

Run it from anywhere; the file is committed, so only changes to this script need a run."""
import os

import ezdxf
from ezdxf.enums import TextEntityAlignment

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "tests", "data")


def square(x, y, s):
    return [(x, y), (x + s, y), (x + s, y + s), (x, y + s)]


def main():
    doc = ezdxf.new("R2004")
    doc.header["$HANDSEED"] = "FFFF"
    for name in ("kalem", "pim", "delgi1", "delgi2"):
        doc.layers.add(name)
    msp = doc.modelspace()

    for i, style in enumerate((0, 1, 2)):
        y = 25 * i
        h = msp.add_hatch(dxfattribs={"layer": "pim"})
        h.set_solid_fill()
        h.dxf.hatch_style = style
        h.paths.add_polyline_path(square(0, y, 16), is_closed=True, flags=1)
        h.paths.add_polyline_path(square(3, y + 3, 10), is_closed=True, flags=16)
        h.paths.add_polyline_path(square(6, y + 6, 4), is_closed=True, flags=16)

    for i, scale in enumerate((0.5, 2.0, 8.0)):
        h = msp.add_hatch(dxfattribs={"layer": "delgi1"})
        h.set_pattern_fill("ANSI31", scale=scale)
        h.paths.add_polyline_path(square(20, 25 * i, 16), is_closed=True, flags=1)
    h = msp.add_hatch(dxfattribs={"layer": "delgi1"})
    h.set_pattern_fill(
        "TWOLINE",
        definition=[[0.0, (0.0, 0.0), (0.0, 2.0), [1.5, -0.5]], [90.0, (0.0, 0.0), (-3.0, 0.0), []]],
        angle=30.0,
    )
    h.paths.add_polyline_path(square(20, 75, 16), is_closed=True, flags=1)
    h = msp.add_hatch(dxfattribs={"layer": "delgi1"})
    h.set_pattern_fill("ANSI31", scale=2.0, angle=60.0)
    h.paths.add_polyline_path(square(20, 100, 16), is_closed=True, flags=1)

    g = msp.add_hatch(dxfattribs={"layer": "kalem"})
    g.set_gradient(color1=(255, 0, 0), color2=(0, 0, 255), rotation=0)
    g.paths.add_polyline_path(square(40, 0, 16), is_closed=True, flags=1)
    msp.add_solid([(40, 25), (48, 25), (40, 33), (50, 35)], dxfattribs={"layer": "delgi2"})
    msp.add_solid([(50, 25), (56, 25), (53, 31)], dxfattribs={"layer": "delgi2"})
    msp.add_trace([(40, 50), (56, 52), (40, 54), (56, 56)], dxfattribs={"layer": "delgi2"})

    aligns = [
        TextEntityAlignment.LEFT,
        TextEntityAlignment.CENTER,
        TextEntityAlignment.RIGHT,
        TextEntityAlignment.MIDDLE,
        TextEntityAlignment.ALIGNED,
        TextEntityAlignment.FIT,
        TextEntityAlignment.TOP_LEFT,
        TextEntityAlignment.MIDDLE_CENTER,
        TextEntityAlignment.BOTTOM_RIGHT,
    ]
    for i, align in enumerate(aligns):
        t = msp.add_text("Bolt 8", dxfattribs={"height": 5.0, "layer": "kalem"})
        y = 15 * i
        if align in (TextEntityAlignment.ALIGNED, TextEntityAlignment.FIT):
            t.set_placement((60, y), (78, y), align=align)
        else:
            left = align in (TextEntityAlignment.LEFT, TextEntityAlignment.TOP_LEFT)
            t.set_placement((60 if left else 69, y), align=align)

    for x in (80, 85, 90):
        msp.add_point((x, 10), dxfattribs={"layer": "kalem"})

    leader = msp.add_leader([(100, 0), (108, 6), (114, 6)], dxfattribs={"layer": "pim"})
    leader.dxf.has_arrowhead = 1

    doc.saveas(os.path.join(OUT, "fills.dxf"))


if __name__ == "__main__":
    main()

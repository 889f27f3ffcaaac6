#!/usr/bin/python3
"""Writes the As drawn fixtures under tests/data/style/ with ezdxf:
colours.dxf     indexed colours 1-9, wheel colours, a true colour, BYLAYER, BYBLOCK
                through nested and mirrored references, layer "0" inside a block
layers.dxf      an off and a frozen layer, references on them with entities on a
                visible layer and on layer "0"
linetypes.dxf   CENTER, HIDDEN, DASHED and a dotted pattern on a line, a closed polyline
                with and without bit 128, an arc, a circle and a spline ($LTSCALE 1)
linetypes10.dxf the same at $LTSCALE 10, drawn ten times larger
lineweights.dxf lineweights 0.13, 0.5 and 2.0 mm, BYLAYER and the default
Run: /usr/bin/python3 scripts/make_style_fixtures.py"""
import os

import ezdxf

OUT = os.path.join(os.path.dirname(__file__), "..", "tests", "data", "style")

PATTERNS = {
    "CENTER": [2.0, 1.25, -0.25, 0.25, -0.25],
    "HIDDEN": [0.375, 0.25, -0.125],
    "DASHED": [0.75, 0.5, -0.25],
    "DOTTED": [0.25, 0.0, -0.25],
}


def new_doc():
    doc = ezdxf.new("R2010")
    doc.header["$INSUNITS"] = 4
    return doc


def colours():
    doc = new_doc()
    msp = doc.modelspace()
    doc.layers.add("RED_LAYER", color=1)
    doc.layers.add("TRUE_LAYER").rgb = (255, 128, 0)
    for i, aci in enumerate([1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 30, 95, 160, 250, 254]):
        msp.add_line((0, i * 2), (20, i * 2), dxfattribs={"color": aci})
    # 420 wins over 62.
    line = msp.add_line((0, 32), (20, 32), dxfattribs={"color": 3})
    line.rgb = (18, 52, 86)
    msp.add_line((0, 34), (20, 34), dxfattribs={"layer": "RED_LAYER"})  # BYLAYER: red
    msp.add_line((0, 36), (20, 36), dxfattribs={"layer": "TRUE_LAYER"})  # BYLAYER: orange
    msp.add_line((0, 38), (20, 38), dxfattribs={"color": 0})  # BYBLOCK on top: white
    # Blocks: an inner one with a BYBLOCK line, a BYLAYER circle on "0" and a fixed-colour
    # arc; an outer one that references it BYBLOCK, itself referenced in blue and mirrored.
    inner = doc.blocks.new("INNER")
    inner.add_line((0, 0), (6, 0), dxfattribs={"color": 0})
    inner.add_circle((3, 3), 2, dxfattribs={"layer": "0"})
    inner.add_arc((3, 3), 3, 0, 180, dxfattribs={"color": 2})
    outer = doc.blocks.new("OUTER")
    outer.add_blockref("INNER", (0, 0), dxfattribs={"color": 0})
    outer.add_line((0, -2), (6, -2), dxfattribs={"color": 0})
    msp.add_blockref("OUTER", (30, 0), dxfattribs={"color": 5, "layer": "RED_LAYER"})
    msp.add_blockref("OUTER", (50, 0), dxfattribs={"color": 6, "xscale": -1})
    msp.add_blockref("INNER", (30, 20), dxfattribs={"layer": "TRUE_LAYER"})
    msp.add_text("BYLAYER", dxfattribs={"layer": "RED_LAYER", "height": 2}).set_placement((30, 30))
    doc.saveas(os.path.join(OUT, "colours.dxf"))


def layers():
    doc = new_doc()
    msp = doc.modelspace()
    doc.layers.add("SHOWN", color=3)
    doc.layers.add("OFF", color=1).off()
    doc.layers.add("FROZEN", color=5).freeze()
    doc.layers.add("NOPLOT", color=4).dxf.plot = 0
    msp.add_line((0, 0), (20, 0), dxfattribs={"layer": "SHOWN"})
    msp.add_line((0, 2), (20, 2), dxfattribs={"layer": "OFF"})
    msp.add_line((0, 4), (20, 4), dxfattribs={"layer": "FROZEN"})
    msp.add_line((0, 6), (20, 6), dxfattribs={"layer": "NOPLOT"})
    blk = doc.blocks.new("MIXED")
    blk.add_circle((0, 0), 2, dxfattribs={"layer": "SHOWN"})  # on a visible layer
    blk.add_line((-2, -3), (2, -3), dxfattribs={"layer": "0"})  # takes the reference's
    msp.add_blockref("MIXED", (30, 0), dxfattribs={"layer": "OFF"})
    msp.add_blockref("MIXED", (40, 0), dxfattribs={"layer": "FROZEN"})
    msp.add_blockref("MIXED", (50, 0), dxfattribs={"layer": "SHOWN"})
    doc.saveas(os.path.join(OUT, "layers.dxf"))


def linetype_doc(ltscale, size):
    doc = new_doc()
    doc.header["$LTSCALE"] = ltscale
    msp = doc.modelspace()
    for name, pattern in PATTERNS.items():
        if name not in doc.linetypes:
            doc.linetypes.add(name, pattern=pattern, description=name)
    doc.layers.add("HIDDEN_LAYER", color=7, linetype="HIDDEN")
    k = size
    for row, name in enumerate(PATTERNS):
        y = row * 12 * k
        a = {"linetype": name}
        msp.add_line((0, y), (20 * k, y), dxfattribs=a)
        pts = [(25 * k, y), (30 * k, y), (30 * k, y + 5 * k), (25 * k, y + 5 * k)]
        msp.add_lwpolyline(pts, close=True, dxfattribs=a)  # restarts at each vertex
        p2 = msp.add_lwpolyline([(x + 8 * k, yy) for x, yy in pts], close=True, dxfattribs=a)
        p2.dxf.flags = p2.dxf.flags | 128  # runs on across the vertices
        msp.add_arc((45 * k, y), 4 * k, 0, 180, dxfattribs=a)
        msp.add_circle((56 * k, y + 2 * k), 4 * k, dxfattribs=a)
        msp.add_spline([(62 * k, y), (66 * k, y + 5 * k), (70 * k, y), (74 * k, y + 5 * k)],
                       dxfattribs=a)
    # BYLAYER linetype, and an entity scale of 2 on top of $LTSCALE.
    y = len(PATTERNS) * 12 * k
    msp.add_line((0, y), (20 * k, y), dxfattribs={"layer": "HIDDEN_LAYER"})
    msp.add_line((0, y + 2 * k), (20 * k, y + 2 * k),
                 dxfattribs={"linetype": "DASHED", "ltscale": 2.0})
    return doc


def linetypes():
    linetype_doc(1.0, 1).saveas(os.path.join(OUT, "linetypes.dxf"))
    linetype_doc(10.0, 10).saveas(os.path.join(OUT, "linetypes10.dxf"))


def lineweights():
    doc = new_doc()
    msp = doc.modelspace()
    doc.layers.add("HEAVY", color=3).dxf.lineweight = 200
    for i, lw in enumerate([13, 50, 200]):
        msp.add_line((0, i * 4), (40, i * 4), dxfattribs={"lineweight": lw})
    msp.add_line((0, 12), (40, 12), dxfattribs={"layer": "HEAVY"})  # BYLAYER: 2.0
    msp.add_line((0, 16), (40, 16), dxfattribs={"lineweight": -3})  # the default
    msp.add_circle((60, 8), 8, dxfattribs={"lineweight": 50, "color": 1})
    doc.saveas(os.path.join(OUT, "lineweights.dxf"))


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    colours()
    layers()
    linetypes()
    lineweights()

#!/usr/bin/python3
"""Writes the fixtures of a real CAD drawing's structure into tests/data/ with ezdxf
(Debian's python3-ezdxf; run it with /usr/bin/python3):

  cad-blocks.dxf     R2000: blocks nested three deep (ASSEMBLY > FLANGE > BOLT), an INSERT
                     arrayed 3 x 2 with spacing, one mirrored (extrusion 0,0,-1), one scaled
                     2 x 0.5 of a block of arcs and circles, one with ATTRIBs, one to a
                     block that does not exist; entities on layer "0" inside blocks; a
                     line in paper space.
  cad-text.dxf       R2000: STYLE entries (txt, simplex, arial), TEXT in every alignment of
                     72/73 (aligned and fit with their second point), rotated, oblique and
                     narrowed TEXT, MTEXT with \\P, \\~, \\\\, %%c %%d %%p, \\S fractions,
                     \\H and \\F changes, in attachments 1 to 9.
  cad-misc.dxf       R2000: a linear and an aligned DIMENSION rendered by ezdxf (so their *D
                     blocks exist), HATCHes with a bulged polyline path, with line, arc,
                     elliptic arc and spline edges, a solid fill and a pattern; SOLID, TRACE,
                     LEADERs with and without arrowhead, a 3DFACE and a MESH.
  cad-recursive.dxf  by hand: a block that holds a reference to itself, and two blocks that
                     hold references to each other.

Run it from anywhere; the files are committed, so only changes to this script need a run.
The numbers are chosen so that tests can state them exactly."""
import io
import os
import re

import ezdxf
from ezdxf.enums import TextEntityAlignment

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "tests", "data")


def save(doc, name):
    # Fixed dates, ids and writer stamps, so that a run writes the same bytes.
    stream = io.StringIO()
    doc.write(stream)
    text = stream.getvalue()
    text = re.sub(r"(\$T\w+\n 40\n)[0-9.]+\n", r"\g<1>2460000.5\n", text)
    text = re.sub(r"(\$\w+GUID\n  2\n)\{[0-9A-F-]+\}\n",
                  r"\g<1>{00000000-0000-0000-0000-000000000000}\n", text)
    text = re.sub(r"(\d+\.\d+\.\d+) @ [0-9T:.+-]+\n", r"\g<1> @ 2026-01-01T00:00:00+00:00\n", text)
    with open(os.path.join(OUT, name), "w", newline="\n") as f:
        f.write(text)


def blocks():
    doc = ezdxf.new("R2000")
    doc.header["$INSUNITS"] = 4
    for name, color in (("parts", 3), ("holes", 1), ("notes", 2)):
        doc.layers.add(name, color=color)
    # BOLT: a circle and a cross on layer "0" (drawn in the reference's layer) and one
    # line on a layer of its own; base point at its centre (10, 10).
    bolt = doc.blocks.new("BOLT", base_point=(10, 10))
    bolt.add_circle((10, 10), 3)
    bolt.add_line((7, 10), (13, 10))
    bolt.add_line((10, 7), (10, 13), dxfattribs={"layer": "holes"})
    # FLANGE: a ring and four bolts on it.
    flange = doc.blocks.new("FLANGE")
    flange.add_circle((0, 0), 40)
    flange.add_circle((0, 0), 20)
    for i, (x, y) in enumerate(((30, 0), (0, 30), (-30, 0), (0, -30))):
        flange.add_blockref("BOLT", (x, y), dxfattribs={"rotation": 90 * i})
    # ASSEMBLY: two flanges and a shaft between them.
    assembly = doc.blocks.new("ASSEMBLY", base_point=(0, 0))
    assembly.add_blockref("FLANGE", (0, 0))
    assembly.add_blockref("FLANGE", (200, 0), dxfattribs={"xscale": 0.5, "yscale": 0.5})
    assembly.add_lwpolyline([(0, -10), (200, -10), (200, 10), (0, 10)], close=True)
    # ARCS: arcs and circles, to be scaled unevenly.
    arcs = doc.blocks.new("ARCS")
    arcs.add_circle((0, 0), 10)
    arcs.add_arc((0, 0), 15, 0, 90)
    arcs.add_arc((5, 5), 4, 180, 45)
    # TAG: a frame with two attribute definitions.
    tag = doc.blocks.new("TAG")
    tag.add_lwpolyline([(0, 0), (40, 0), (40, 15), (0, 15)], close=True)
    tag.add_attdef("PART", (2, 9), dxfattribs={"height": 3})
    tag.add_attdef("QTY", (2, 2), dxfattribs={"height": 3})

    msp = doc.modelspace()
    msp.add_blockref("ASSEMBLY", (0, 0), dxfattribs={"layer": "parts"})
    grid = msp.add_blockref("BOLT", (0, 200), dxfattribs={"layer": "holes"})
    grid.dxf.column_count = 3
    grid.dxf.row_count = 2
    grid.dxf.column_spacing = 25
    grid.dxf.row_spacing = 40
    msp.add_blockref("FLANGE", (400, 0), dxfattribs={"extrusion": (0, 0, -1), "layer": "parts"})
    msp.add_blockref("ARCS", (300, 200), dxfattribs={"xscale": 2, "yscale": 0.5, "rotation": 30})
    ref = msp.add_blockref("TAG", (300, 300), dxfattribs={"layer": "notes"})
    ref.add_attrib("PART", "FL-100", (302, 309), dxfattribs={"height": 3})
    ref.add_attrib("QTY", "2", (302, 302), dxfattribs={"height": 3})
    msp.add_blockref("NOSUCH", (500, 500))
    msp.add_line((0, -100), (500, -100))
    doc.layout("Layout1").add_line((0, 0), (100, 50))
    save(doc, "cad-blocks.dxf")


def text():
    doc = ezdxf.new("R2000")
    doc.styles.new("TXT", dxfattribs={"font": "txt"})
    doc.styles.new("SIMPLEX", dxfattribs={"font": "simplex.shx", "width": 0.8})
    doc.styles.new("ARIAL", dxfattribs={"font": "arial.ttf", "height": 5})
    msp = doc.modelspace()
    aligns = [a for a in TextEntityAlignment
              if a not in (TextEntityAlignment.ALIGNED, TextEntityAlignment.FIT)]
    for i, align in enumerate(aligns):
        x, y = 60 * (i % 5), -30 * (i // 5)
        t = msp.add_text(align.name, dxfattribs={"height": 4, "style": "TXT"})
        t.set_placement((x, y), align=align)
        msp.add_point((x, y))
    for i, align in enumerate((TextEntityAlignment.ALIGNED, TextEntityAlignment.FIT)):
        t = msp.add_text(align.name, dxfattribs={"height": 4, "style": "SIMPLEX"})
        t.set_placement((0, -120 - 20 * i), (80, -120 - 20 * i + 10 * i), align=align)
    msp.add_text("rotated 30", dxfattribs={"height": 5, "rotation": 30}).set_placement((120, -120))
    msp.add_text("oblique 15", dxfattribs={"height": 5, "oblique": 15}).set_placement((120, -150))
    msp.add_text("narrow", dxfattribs={"height": 5, "width": 0.5, "style": "ARIAL"}).set_placement(
        (200, -150))
    codes = ("Paragraph one\\Pparagraph~two\\~no break, a \\\\ backslash\\P"
             "%%c20 %%d45 %%p0.1\\P\\S1/2; and \\S3#4; inch\\P{\\H2.5x;big} and {\\Farial|b1|i0;bold}")
    for a in range(1, 10):
        x, y = 120 * ((a - 1) % 3), -250 - 60 * ((a - 1) // 3)
        m = msp.add_mtext(codes if a == 1 else "attachment %d\\Psecond line" % a,
                          dxfattribs={"char_height": 3, "attachment_point": a, "width": 100,
                                      "style": "SIMPLEX" if a % 2 else "Standard"})
        m.set_location((x, y))
        msp.add_point((x, y))
    save(doc, "cad-text.dxf")


def misc():
    doc = ezdxf.new("R2000", setup=True)
    msp = doc.modelspace()
    msp.add_line((0, 0), (100, 0))
    msp.add_linear_dim(base=(0, 20), p1=(0, 0), p2=(100, 0)).render()
    msp.add_aligned_dim(p1=(0, 50), p2=(80, 110), distance=10).render()
    # A polyline path with bulges (a rounded slot) and an edge path of every edge type.
    h = msp.add_hatch(color=1)
    h.set_pattern_fill("ANSI31", scale=0.5)
    h.paths.add_polyline_path([(200, 0, 1), (200, 20, 0), (260, 20, 1), (260, 0, 0)],
                              is_closed=True)
    h = msp.add_hatch(color=3)
    h.set_pattern_fill("ANSI31", scale=0.5)
    e = h.paths.add_edge_path()
    e.add_line((300, 0), (360, 0))
    e.add_arc((360, 20), 20, -90, 0, ccw=True)
    e.add_ellipse((340, 20), major_axis=(20, 0), ratio=0.5, start_angle=0, end_angle=180,
                  ccw=True)
    e.add_spline(fit_points=[(320, 20), (310, 30), (300, 10), (300, 0)], degree=3)
    h = msp.add_hatch(color=5)
    h.set_solid_fill()
    h.paths.add_polyline_path([(400, 0), (440, 0), (440, 40), (400, 40)], is_closed=True)
    h = msp.add_hatch(color=4)
    e = h.paths.add_edge_path()
    e.add_spline(control_points=[(500, 0), (540, 60), (580, 0), (500, 0)],
                 knot_values=[0, 0, 0, 0, 1, 1, 1, 1], degree=3)
    msp.add_solid([(0, 200), (40, 200), (0, 240), (40, 240)])
    msp.add_solid([(60, 200), (100, 200), (80, 240)])
    msp.add_trace([(120, 200), (160, 200), (120, 210), (160, 210)])
    msp.add_leader([(200, 200), (230, 230), (260, 230)])
    msp.add_leader([(200, 250), (230, 280), (260, 280)], dxfattribs={"has_arrowhead": 0})
    msp.add_3dface([(300, 200, 0), (340, 200, 10), (340, 240, 0), (300, 240, 5)])
    mesh = msp.add_mesh()
    with mesh.edit_data() as data:
        data.vertices = [(400, 200, 0), (440, 200, 0), (440, 240, 0), (400, 240, 20)]
        data.faces = [(0, 1, 2, 3)]
    save(doc, "cad-misc.dxf")


def recursive():
    # Written by hand, as a minimal file: block SELF holds a reference to itself; PING and
    # PONG hold references to each other; the entities reference SELF and PING.
    pairs = [("0", "SECTION"), ("2", "HEADER"), ("9", "$ACADVER"), ("1", "AC1009"),
             ("0", "ENDSEC"), ("0", "SECTION"), ("2", "BLOCKS")]

    def block(name, inner, dx):
        return [("0", "BLOCK"), ("8", "0"), ("2", name), ("70", "0"), ("10", "0"), ("20", "0"),
                ("0", "CIRCLE"), ("8", "0"), ("10", "0"), ("20", "0"), ("40", "5"),
                ("0", "INSERT"), ("8", "0"), ("2", inner), ("10", str(dx)), ("20", "0"),
                ("41", "0.5"), ("42", "0.5"), ("0", "ENDBLK"), ("8", "0")]

    pairs += block("SELF", "SELF", 10) + block("PING", "PONG", 10) + block("PONG", "PING", -10)
    pairs += [("0", "ENDSEC"), ("0", "SECTION"), ("2", "ENTITIES"),
              ("0", "INSERT"), ("8", "0"), ("2", "SELF"), ("10", "0"), ("20", "0"),
              ("0", "INSERT"), ("8", "0"), ("2", "PING"), ("10", "100"), ("20", "0"),
              ("70", "2147483647"), ("71", "2147483647"), ("44", "1"), ("45", "1"),
              ("0", "ENDSEC"), ("0", "EOF")]
    with open(os.path.join(OUT, "cad-recursive.dxf"), "w", newline="\n") as f:
        f.write("".join(f"{c:>3}\n{v}\n" for c, v in pairs))


def main():
    blocks()
    text()
    misc()
    recursive()


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Writes the fixtures of dimensions, tables, multileaders and the unbounded and image
kinds into tests/data/ with ezdxf (Debian's python3-ezdxf; run it with /usr/bin/python3):

  dims-with-blocks.dxf  R2000: one DIMENSION of each type (rotated, aligned, angular by
                        two lines and by three points, diameter, radius, ordinate x and
                        y), each rendered by ezdxf, so each has its *D block; one with
                        DSTYLE overrides (text height 5, 3 decimals, a "mm" suffix).
  dims-blockless.dxf    the same dimensions with their blocks taken out (no group 2, no
                        *D block), as LibreCAD and CAM programs write them, and the
                        rotated one again without its text point (11/21) and with a
                        text override "<> max".
  cad-tables.dxf        R2000: an ACAD_TABLE with its *T block (grid lines and cell
                        texts), one whose block is missing, two MULTILEADERs (MTEXT
                        content, block content), an XLINE, a RAY and an IMAGE.

Run it from anywhere; the files are committed, so only changes to this script need a run."""
import io
import os
import re

import ezdxf
from ezdxf.math import Vec2
from ezdxf.render.mleader import ConnectionSide

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "tests", "data")


def text_of(doc):
    # Fixed dates, ids and writer stamps, so that a run writes the same bytes.
    stream = io.StringIO()
    doc.write(stream)
    text = stream.getvalue()
    text = re.sub(r"(\$T\w+\n 40\n)[0-9.]+\n", r"\g<1>2460000.5\n", text)
    text = re.sub(r"(\$\w+GUID\n  2\n)\{[0-9A-F-]+\}\n",
                  r"\g<1>{00000000-0000-0000-0000-000000000000}\n", text)
    text = re.sub(r"(\d+\.\d+\.\d+) @ [0-9T:.+-]+\n", r"\g<1> @ 2026-01-01T00:00:00+00:00\n", text)
    return text


def save(doc, name, edit=None):
    text = text_of(doc)
    if edit:
        text = edit(text)
    with open(os.path.join(OUT, name), "w", newline="\n") as f:
        f.write(text)


def dimensions(doc):
    msp = doc.modelspace()
    dims = []
    # The objects they measure, so a picture shows what each dimension is of.
    msp.add_line((0, 0), (60, 0))
    dims.append(msp.add_linear_dim(base=(0, 15), p1=(0, 0), p2=(60, 0)))
    msp.add_line((80, 0), (120, 30))
    dims.append(msp.add_aligned_dim(p1=(80, 0), p2=(120, 30), distance=10))
    msp.add_line((0, 50), (40, 50))
    msp.add_line((0, 50), (30, 80))
    dims.append(msp.add_angular_dim_2l(base=(30, 62), line1=((0, 50), (40, 50)),
                                       line2=((0, 50), (30, 80))))
    dims.append(msp.add_angular_dim_3p(base=(95, 75), center=(80, 50), p1=(110, 50),
                                       p2=(80, 80)))
    msp.add_circle((20, 120), 15)
    dims.append(msp.add_diameter_dim(center=(20, 120), radius=15, angle=30))
    msp.add_circle((80, 120), 12)
    dims.append(msp.add_radius_dim(center=(80, 120), radius=12, angle=45))
    dims.append(msp.add_ordinate_x_dim(feature_location=(140, 20), offset=(0, 20),
                                       origin=(120, 0)))
    dims.append(msp.add_ordinate_y_dim(feature_location=(140, 20), offset=(20, 0),
                                       origin=(120, 0)))
    dims.append(msp.add_linear_dim(base=(0, -15), p1=(0, 0), p2=(60, 0),
                                   override={"dimtxt": 5, "dimdec": 3, "dimpost": "<>mm"}))
    for d in dims:
        d.render()
    return [d.dimension for d in dims]


def with_blocks():
    doc = ezdxf.new("R2000")
    dimensions(doc)
    save(doc, "dims-with-blocks.dxf")


def blockless():
    doc = ezdxf.new("R2000")
    dims = dimensions(doc)
    msp = doc.modelspace()
    extra = msp.add_linear_dim(base=(0, 30), p1=(0, 0), p2=(60, 0), text="<> max")
    extra.render()
    dims.append(extra.dimension)
    for d in dims:
        name = d.dxf.geometry
        d.dxf.discard("geometry")
        doc.blocks.delete_block(name, safe=False)
    extra.dimension.dxf.discard("text_midpoint")
    save(doc, "dims-blockless.dxf")


ACAD_TABLE = """  0
ACAD_TABLE
  5
{handle}
330
1F
100
AcDbEntity
  8
tables
100
AcDbBlockReference
  2
{block}
 10
{x}
 20
{y}
 30
0.0
100
AcDbTable
280
0
342
0
343
0
 11
1.0
 21
0.0
 31
0.0
 90
22
 91
2
 92
2
141
10.0
141
10.0
142
30.0
142
30.0
"""


def tables():
    doc = ezdxf.new("R2010")
    doc.layers.add("tables", color=4)
    msp = doc.modelspace()
    # The table's block: a 2 x 2 grid of 30 x 10 cells below its insertion point, with
    # a text in each cell, in the block's own coordinates (its insertion point at 0, 0).
    block = doc.blocks.new_anonymous_block("T")
    for k in range(3):
        block.add_line((0, -10 * k), (60, -10 * k))
        block.add_line((30 * k, 0), (30 * k, -20))
    for row in range(2):
        for col in range(2):
            block.add_mtext(f"R{row}C{col}", dxfattribs={
                "insert": (30 * col + 2, -10 * row - 2), "char_height": 2.5,
                "attachment_point": 1})
    # Multileaders: an MTEXT content, and a block content.
    mark = doc.blocks.new("MARK")
    mark.add_circle((0, 0), 2)
    ml = msp.add_multileader_mtext("Standard")
    ml.set_content("Note A", char_height=2.5)
    ml.add_leader_line(ConnectionSide.left, [Vec2(100, 0), Vec2(110, 5)])
    ml.build(insert=Vec2(120, 10))
    mb = msp.add_multileader_block("Standard")
    mb.set_content(name="MARK", scale=1.0)
    mb.add_leader_line(ConnectionSide.left, [Vec2(140, 0)])
    mb.build(insert=Vec2(160, 10))
    # The unbounded lines and an image's frame.
    msp.add_xline((0, 40), (1, 1))
    msp.add_ray((50, 40), (1, 0))
    image = doc.add_image_def(filename="plan.png", size_in_pixel=(640, 480))
    msp.add_image(insert=(70, 30), size_in_units=(16, 12), image_def=image, rotation=30)
    name = block.name

    def edit(text):
        # ezdxf writes no ACAD_TABLE: two are added to the entities by hand, one with
        # its block and one naming a block the file does not have.
        at = text.index("  0\nENDSEC\n", text.index("ENTITIES"))
        extra = (ACAD_TABLE.format(handle="F001", block=name, x="0.0", y="0.0") +
                 ACAD_TABLE.format(handle="F002", block="*T99", x="0.0", y="-40.0"))
        return text[:at] + extra + text[at:]

    save(doc, "cad-tables.dxf", edit)


if __name__ == "__main__":
    with_blocks()
    blockless()
    tables()

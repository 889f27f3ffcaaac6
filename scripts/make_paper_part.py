#!/usr/bin/env python3
# A flange plate as a workshop draws it (ezdxf), to look at and check a printed page:
# outline, bolt circle, slot, centre lines, dimensions, and a title and two layer names
# that are markup in SVG or operators in PDF: python3 scripts/make_paper_part.py [OUT.dxf]
import math
import sys

import ezdxf

doc = ezdxf.new("R2000", setup=True)
doc.header["$INSUNITS"] = 4  # millimetres
msp = doc.modelspace()
dims = "ölçü & 'mm'"
title = ") Tj (%%EOF"
for name in ("kalem", "pim", "delgi1", "freze2", dims, title):
    doc.layers.add(name)

# 160 x 100 plate with chamfered corners (kalem: yellow on screen, black on paper)
c = 8
pts = [(c, 0), (160 - c, 0), (160, c), (160, 100 - c), (160 - c, 100), (c, 100), (0, 100 - c),
       (0, c)]
msp.add_lwpolyline(pts, close=True, dxfattribs={"layer": "kalem"})
# central bore and its bolt circle of six holes
msp.add_circle((80, 50), 22, dxfattribs={"layer": "kalem"})
for k in range(6):
    a = math.radians(30 + 60 * k)
    msp.add_circle((80 + 35 * math.cos(a), 50 + 35 * math.sin(a)), 4.5,
                   dxfattribs={"layer": "pim"})
msp.add_arc((80, 50), 35, 0, 360, dxfattribs={"layer": "delgi1"})
# a slot on the right
msp.add_line((128, 30), (128, 70), dxfattribs={"layer": "freze2"})
msp.add_line((140, 30), (140, 70), dxfattribs={"layer": "freze2"})
msp.add_arc((134, 70), 6, 0, 180, dxfattribs={"layer": "freze2"})
msp.add_arc((134, 30), 6, 180, 360, dxfattribs={"layer": "freze2"})
# centre lines
msp.add_line((50, 50), (110, 50), dxfattribs={"layer": "delgi1"})
msp.add_line((80, 20), (80, 80), dxfattribs={"layer": "delgi1"})
# dimensions in millimetres: 3.5 mm text, 2.5 mm arrows
mm = {"dimtxt": 3.5, "dimasz": 2.5, "dimlfac": 1, "dimexe": 1.5, "dimexo": 1, "dimgap": 1,
      "dimdec": 0}
msp.add_linear_dim(base=(80, -14), p1=(0, 0), p2=(160, 0), dxfattribs={"layer": dims},
                   override=mm).render()
msp.add_linear_dim(base=(-14, 50), p1=(0, 0), p2=(0, 100), angle=90,
                   dxfattribs={"layer": dims}, override=mm).render()
msp.add_linear_dim(base=(134, 110), p1=(128, 70), p2=(140, 70),
                   dxfattribs={"layer": dims}, override=mm).render()
msp.add_diameter_dim(center=(80, 50), radius=22, angle=135, dxfattribs={"layer": dims},
                     override=mm).render()
# the title, with text that is markup in SVG and operators in PDF
msp.add_text("FLANSCH 160x100  <b>&amp;</b> ) Tj (", height=5,
             dxfattribs={"layer": title}).set_placement((0, -30))
msp.add_text("1:1  mm", height=3.5, dxfattribs={"layer": "kalem"}).set_placement((0, -38))
doc.saveas(sys.argv[1] if len(sys.argv) > 1 else "tests/data/paper-part.dxf")

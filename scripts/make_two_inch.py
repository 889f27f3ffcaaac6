#!/usr/bin/env python3
# A 2-inch bracket with a fitted cam curve (ezdxf), to check that an inch drawing opens
# whole and draws its curves smooth: python3 scripts/make_two_inch.py [OUT.dxf]
import ezdxf
doc = ezdxf.new("R2000")
doc.header["$INSUNITS"] = 1
msp = doc.modelspace()
for name in ("kalem", "pim", "freze1"):
    doc.layers.add(name)
# a 2 x 1.2 inch bracket: outline, a round end, two holes and a cam curve
msp.add_line((0, 0), (1.6, 0), dxfattribs={"layer": "freze1"})
msp.add_line((0, 0), (0, 1.2), dxfattribs={"layer": "freze1"})
msp.add_line((0, 1.2), (1.6, 1.2), dxfattribs={"layer": "freze1"})
msp.add_arc((1.6, 0.6), 0.6, -90, 90, dxfattribs={"layer": "freze1"})
msp.add_circle((0.4, 0.6), 0.125, dxfattribs={"layer": "pim"})
msp.add_circle((1.6, 0.6), 0.19, dxfattribs={"layer": "pim"})
msp.add_spline(fit_points=[(0.2, 0.2), (0.5, 0.45), (0.8, 0.25), (1.1, 0.5), (1.35, 0.3)],
               dxfattribs={"layer": "kalem"})
import sys
doc.saveas(sys.argv[1] if len(sys.argv) > 1 else "tests/data/two-inch.dxf")

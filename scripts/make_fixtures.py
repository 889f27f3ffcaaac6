#!/usr/bin/python3
"""Writes the reader's real-file-like fixtures into tests/data/ with ezdxf (Debian's
python3-ezdxf), as CAD programs write them: sections, tables, handles, subclass markers.

  curves.dxf        R2000: bulged LWPOLYLINEs (a slot), a closed CAM path of 3000 vertices,
                    control-point splines (clamped, closed periodic, rational), a fit-point
                    spline, ELLIPSEs (whole, partial, rotated, mirrored), POINTs, old-style
                    2-D POLYLINEs with bulges (one of 1500 vertices, one mirrored), a 3-D polyline, a
                    polyface and a polygon mesh, and a TEXT and a HATCH the viewer skips.
  polylines-R12.dxf R12: the old-style polylines alone, with LINEs and CIRCLEs around them.

Run it from the repository root; the files are committed, so only changes to this script
need a run. The numbers are chosen so that tests can state them exactly."""
import io
import math
import os
import re

import ezdxf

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


def layers(doc):
    for name, color in (("kalem", 7), ("pim", 1), ("delgi1", 2), ("freze1", 3), ("freze2", 4)):
        doc.layers.add(name, color=color)


def cam_path(n):
    # A closed wavy loop around (500, 0): radius 100 with 12 waves of 5.
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        r = 100 + 5 * math.sin(12 * t)
        pts.append((500 + round(r * math.cos(t), 6), round(r * math.sin(t), 6)))
    return pts


def curves():
    doc = ezdxf.new("R2000")
    doc.header["$INSUNITS"] = 4  # millimetres
    layers(doc)
    msp = doc.modelspace()
    # A slot 40 x 10 with round ends: the bulge 1 is a half circle.
    msp.add_lwpolyline([(0, 0, 1), (0, 10, 0), (-40, 10, 1), (-40, 0, 0)], format="xyb",
                       close=True, dxfattribs={"layer": "freze1"})
    # An open path whose last vertex has a bulge (it bends nothing: no closing segment).
    msp.add_lwpolyline([(0, 20, 0), (10, 20, -0.5), (20, 20, 0), (30, 20, 0.25)], format="xyb",
                       dxfattribs={"layer": "freze2"})
    msp.add_lwpolyline(cam_path(3000), format="xy", close=True, dxfattribs={"layer": "kalem"})
    cps = [(0, -50), (10, -40), (20, -60), (30, -40), (40, -60), (50, -50)]
    msp.add_open_spline(cps, degree=3, dxfattribs={"layer": "freze1"})
    closed = msp.add_spline(dxfattribs={"layer": "freze2"})
    closed.set_closed([(100, -50, 0), (120, -40, 0), (140, -50, 0), (120, -60, 0)], degree=3)
    msp.add_rational_spline([(200, -50), (200, -30), (220, -30)], [1, math.sqrt(0.5), 1],
                            degree=2, dxfattribs={"layer": "delgi1"})
    msp.add_spline([(0, -100), (10, -90), (20, -100), (30, -90)], dxfattribs={"layer": "pim"})
    msp.add_ellipse((0, 100), major_axis=(20, 0), ratio=0.5, dxfattribs={"layer": "kalem"})
    msp.add_ellipse((60, 100), major_axis=(0, 15), ratio=0.4, start_param=0.5,
                    end_param=3.0, dxfattribs={"layer": "pim"})
    msp.add_ellipse((120, 100), major_axis=(10, 10), ratio=0.3, dxfattribs={"layer": "delgi1"})
    # Mirrored: seen from below (extrusion -Z), it runs clockwise seen from above.
    msp.add_ellipse((180, 100), major_axis=(20, 0), ratio=0.5, start_param=0.0,
                    end_param=math.pi / 2, dxfattribs={"layer": "freze1",
                                                       "extrusion": (0, 0, -1)})
    for x, y in ((0, 150), (10, 150), (20, 155)):
        msp.add_point((x, y), dxfattribs={"layer": "delgi1"})
    old_style(msp)
    msp.add_text("not drawn", dxfattribs={"layer": "kalem", "insert": (0, 200)})
    hatch = msp.add_hatch(color=2, dxfattribs={"layer": "kalem"})
    hatch.paths.add_polyline_path([(0, 210), (10, 210), (10, 220)], is_closed=True)
    save(doc, "curves.dxf")


def old_style(msp):
    msp.add_polyline2d([(300, 0, 0.5), (320, 0, 0), (320, 20, -1), (300, 20, 0)], format="xyb",
                       close=True, dxfattribs={"layer": "freze1"})
    # Seen from below: x runs the other way, and so do the arcs.
    msp.add_polyline2d([(400, 0, 0.5), (420, 0, 0), (420, 20, 0)], format="xyb",
                       dxfattribs={"layer": "pim", "extrusion": (0, 0, -1)})
    # 1500 vertices on a line of slope 1, open.
    msp.add_polyline2d([(i, i) for i in range(1500)], dxfattribs={"layer": "freze2"})
    msp.add_polyline3d([(0, 0, 0), (10, 0, 5), (10, 10, 10)], dxfattribs={"layer": "pim"})
    face = msp.add_polyface(dxfattribs={"layer": "pim"})
    face.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 0)])
    mesh = msp.add_polymesh((2, 2), dxfattribs={"layer": "pim"})
    for m in range(2):
        for n in range(2):
            mesh.set_mesh_vertex((m, n), (m, n, 0))


def polylines_r12():
    doc = ezdxf.new("R12")
    layers(doc)
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "kalem"})
    old_style(msp)
    msp.add_circle((5, 5), 2, dxfattribs={"layer": "delgi1"})
    save(doc, "polylines-R12.dxf")


def main():
    os.makedirs(OUT, exist_ok=True)
    curves()
    polylines_r12()


if __name__ == "__main__":
    main()

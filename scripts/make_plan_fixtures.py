#!/usr/bin/python3
"""Writes the fixtures of entities drawn in their own coordinate system into tests/data/plan/
with ezdxf (Debian's python3-ezdxf; run it with /usr/bin/python3):

  plan_up.dxf, plan_down.dxf, plan_tilted.dxf, plan_tilted_below.dxf
      R2000: one ARC, CIRCLE, LWPOLYLINE (closed, a bulge, an elevation), ELLIPSE,
      POLYLINE (a bulge, an elevation), SOLID, TEXT and HATCH (a polyline path, and a path
      of a line, an arc and an elliptic edge), each on a layer of its name, all with
      the normal (0, 0, 1), (0, 0, -1), (0.6, 0, 0.8) and (0.48, 0.36, -0.8).
  plan_points.txt
      For each file and layer, points of the entity in plan as ezdxf itself maps them
      (its coordinate system's to_wcs, the vertices of its arcs and ellipses), one a line:
      FILE LAYER WHAT X Y, WHAT being "on" (a point on the curve), "vertex" (the next
      vertex, or corner round the outline) or "text" (the insertion point, then a point one unit
      along the baseline).

The test (tests/drawing/dxf_plan_test.cpp) checks that the records the viewer reads draw
through these points. Run it from anywhere; the files are committed."""
import math
import os

import ezdxf
from ezdxf.math import OCS, ConstructionEllipse, Vec3
from ezdxf.math.ellipse import angle_to_param

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "tests", "data", "plan")

NORMALS = {
    "plan_up.dxf": (0, 0, 1),
    "plan_down.dxf": (0, 0, -1),
    "plan_tilted.dxf": (0.6, 0, 0.8),
    "plan_tilted_below.dxf": (0.48, 0.36, -0.8),
}


def build(normal):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    n = Vec3(normal)
    ex = {"extrusion": normal}
    msp.add_arc((10, 0, 2), 5, 30, 120, dxfattribs=dict(ex, layer="arc"))
    msp.add_circle((10, 5, 1), 3, dxfattribs=dict(ex, layer="circle"))
    lw = msp.add_lwpolyline([(0, 0, 0, 0, 0.5), (8, 0, 0, 0, 0), (8, 6, 0, 0, -0.25), (0, 6)],
                            format="xyseb", dxfattribs=dict(ex, layer="lwpolyline"))
    lw.closed = True
    lw.dxf.elevation = 1.5
    # An ellipse's centre and major axis are in world coordinates, the major axis square
    # to the normal; its minor axis is the normal times the major axis.
    major = n.cross(Vec3(0, 1, 0)) if abs(n.y) < 0.9 else n.cross(Vec3(1, 0, 0))
    major = major.normalize(4)
    msp.add_ellipse((3, 4, 0), major, 0.5, 0.3, 4.0, dxfattribs=dict(ex, layer="ellipse"))
    pl = msp.add_polyline2d([(0, 0, 0, 0, 0), (5, 0, 0, 0, 1), (5, 5, 0, 0, 0), (0, 8)],
                            format="xyseb", dxfattribs=dict(ex, layer="polyline"))
    pl.dxf.elevation = (0, 0, 2)
    msp.add_solid([(20, 0, 1), (24, 0, 1), (20, 3, 1), (25, 4, 1)],
                  dxfattribs=dict(ex, layer="solid"))
    msp.add_text("plan", dxfattribs=dict(ex, layer="text", insert=(2, 3, 1), height=2,
                                         rotation=30))
    hatch = msp.add_hatch(dxfattribs=dict(ex, layer="hatch", elevation=(0, 0, 1.5)))
    hatch.paths.add_polyline_path([(30, 0, 0), (36, 0, 0), (36, 4, 0)], is_closed=True)
    edges = hatch.paths.add_edge_path()
    edges.add_line((40, 0), (50, 0))
    edges.add_arc((50, 5), 5, -90, 90)
    edges.add_ellipse((45, 10), (5, 0), 0.4, 0, 180)
    edges.add_line((40, 10), (40, 0))
    return doc


def edge_points(edge):
    """Points along a hatch edge in its own coordinate system (counter-clockwise edges)."""
    kind = type(edge).__name__
    if kind == "LineEdge":
        a, b = Vec3(edge.start), Vec3(edge.end)
        return [a.lerp(b, k / 4) for k in range(5)]
    a0, a1 = edge.start_angle, edge.end_angle
    if a1 < a0:
        a1 += 360
    angles = [a0 + (a1 - a0) * k / 8 for k in range(9)]
    if kind == "ArcEdge":
        c = Vec3(edge.center)
        return [c + Vec3.from_deg_angle(a, edge.radius) for a in angles]
    ellipse = ConstructionEllipse(center=Vec3(edge.center), major_axis=Vec3(edge.major_axis),
                                  ratio=edge.ratio)
    return list(ellipse.vertices(angle_to_param(edge.ratio, math.radians(a)) for a in angles))


def points(doc, name):
    msp = doc.modelspace()
    out = []

    def add(layer, what, v):
        out.append("%s %s %s %.17g %.17g" % (name, layer, what, v.x, v.y))

    for e in msp:
        layer = e.dxf.layer
        kind = e.dxftype()
        if kind in ("ARC", "CIRCLE"):
            a0, a1 = (e.dxf.start_angle, e.dxf.end_angle) if kind == "ARC" else (0, 360)
            if a1 < a0:
                a1 += 360
            for v in e.vertices([a0 + (a1 - a0) * k / 16 for k in range(17)]):
                add(layer, "on", v)
        elif kind == "ELLIPSE":
            t0, t1 = e.dxf.start_param, e.dxf.end_param
            if t1 < t0:
                t1 += 2 * math.pi
            for v in e.vertices([t0 + (t1 - t0) * k / 16 for k in range(17)]):
                add(layer, "on", v)
        elif kind == "LWPOLYLINE":
            for v in e.vertices_in_wcs():
                add(layer, "vertex", v)
        elif kind == "POLYLINE":
            # A 2-D polyline's vertices lie at its elevation (the z of its own 10/20/30).
            ocs, z = e.ocs(), e.dxf.elevation.z
            for v in e.points():
                add(layer, "vertex", ocs.to_wcs(Vec3(v.x, v.y, z)))
        elif kind == "SOLID":
            for v in e.wcs_vertices():
                add(layer, "vertex", v)
        elif kind == "HATCH":
            ocs, z = OCS(e.dxf.extrusion), e.dxf.elevation.z
            for p in e.paths:
                if hasattr(p, "vertices"):
                    for v in p.vertices:
                        add(layer, "vertex", ocs.to_wcs(Vec3(v[0], v[1], z)))
                    continue
                for edge in p.edges:
                    for v in edge_points(edge):
                        add(layer, "on", ocs.to_wcs(Vec3(v.x, v.y, z)))
        elif kind == "TEXT":
            ocs = OCS(e.dxf.extrusion)
            r = math.radians(e.dxf.rotation)
            p = Vec3(e.dxf.insert)
            add(layer, "text", ocs.to_wcs(p))
            add(layer, "text", ocs.to_wcs(p + Vec3(math.cos(r), math.sin(r), 0)))
    return out


def main():
    os.makedirs(OUT, exist_ok=True)
    lines = []
    for name, normal in NORMALS.items():
        doc = build(normal)
        doc.saveas(os.path.join(OUT, name))
        lines += points(doc, name)
    with open(os.path.join(OUT, "plan_points.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    print("%d points in %d files" % (len(lines), len(NORMALS)))


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Writes nurbs_cases.inc: NURBS curves with their points at chosen parameters, as
ezdxf's BSpline evaluates them (a peer's evaluation, used as the oracle of the tests).

Run from the repository root:  /usr/bin/python3 tests/geometry/make_nurbs_cases.py
Needs python3-ezdxf (Debian). The closed cases are the SPLINE entities ezdxf itself
writes (knots and wrapped control points as in the DXF file)."""
import math
import os

import ezdxf
from ezdxf.math import BSpline, closed_uniform_bspline

HERE = os.path.dirname(os.path.abspath(__file__))


def case_from_entity(name, spline):
    """A case from a SPLINE entity as ezdxf stores it for writing."""
    pts = [(p[0], p[1]) for p in spline.control_points]
    knots = list(spline.knots)
    weights = list(spline.weights)
    return dict(name=name, degree=spline.dxf.degree, knots=knots, weights=weights, pts=pts,
                closed=bool(spline.dxf.flags & 1))


def cases():
    doc = ezdxf.new()
    msp = doc.modelspace()
    out = []
    # Open cubic, as add_open_spline writes it (clamped knots in the file).
    out.append(case_from_entity("open cubic", msp.add_open_spline(
        [(0, 0), (300, 800), (900, -200), (1500, 600), (2000, 0), (2600, 400)], degree=3)))
    # Degree 1: the control polygon itself.
    out.append(dict(name="degree 1", degree=1, knots=[0, 0, 1, 2, 3, 3], weights=[],
                    pts=[(0, 0), (1000, 0), (1000, 1000), (0, 1000)], closed=False))
    # Quadratic rational quarter circle, radius 1000 about (0, 0).
    w = math.sqrt(0.5)
    out.append(dict(name="rational quarter circle", degree=2, knots=[0, 0, 0, 1, 1, 1],
                    weights=[1, w, 1], pts=[(1000, 0), (1000, 1000), (0, 1000)],
                    closed=False))
    # Whole rational circle of nine control points, radius 500 about (200, -300).
    cx, cy, r = 200, -300, 500
    ring = [(1, 0), (1, 1), (0, 1), (-1, 1), (-1, 0), (-1, -1), (0, -1), (1, -1), (1, 0)]
    out.append(dict(name="rational circle", degree=2,
                    knots=[0, 0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1, 1],
                    weights=[1, w, 1, w, 1, w, 1, w, 1],
                    pts=[(cx + r * a, cy + r * b) for a, b in ring], closed=True))
    # Non-uniform knots with a double interior knot, unequal weights.
    out.append(dict(name="nonuniform rational cubic", degree=3,
                    knots=[0, 0, 0, 0, 0.7, 1.9, 1.9, 3.4, 3.4, 3.4, 3.4],
                    weights=[1, 2.5, 0.4, 1, 3, 1, 0.8],
                    pts=[(0, 0), (400, 900), (1100, 1200), (1600, 300), (2300, -500),
                         (2900, 200), (3300, 1000)], closed=False))
    # Degree 5, knots that do not start at 0.
    out.append(dict(name="degree 5", degree=5,
                    knots=[10, 10, 10, 10, 10, 10, 11, 13, 16, 16, 16, 16, 16, 16],
                    weights=[],
                    pts=[(0, 0), (-200, 500), (300, 900), (900, 700), (1200, 100),
                         (800, -400), (1500, -600), (2000, 0)], closed=False))
    # Closed cubic as ezdxf writes it: wrapped control points, uniform knots, flag 1.
    s = msp.add_spline()
    s.apply_construction_tool(closed_uniform_bspline(
        [(0, 0), (1000, 0), (1400, 600), (800, 1200), (-200, 900)], order=4))
    s.closed = True
    out.append(case_from_entity("closed cubic (ezdxf)", s))
    # Closed quadratic, rational, as ezdxf writes it.
    s = msp.add_spline()
    s.apply_construction_tool(closed_uniform_bspline(
        [(0, 0), (600, -300), (1200, 0), (900, 800), (300, 700)], order=3,
        weights=[1, 2, 1, 0.5, 1]))
    s.closed = True
    out.append(case_from_entity("closed rational quadratic (ezdxf)", s))
    # No knots in the file: clamped uniform knots (degree + 1 zeros, 1, 2, ...).
    out.append(dict(name="no knots", degree=3, knots=None, weights=[],
                    pts=[(0, 0), (500, 1000), (1000, -1000), (1500, 1000), (2000, 0)],
                    closed=False))
    return out


def knots_for(c):
    n, p = len(c["pts"]), c["degree"]
    if c["knots"] is not None:
        return c["knots"]
    return [min(max(i - p, 0), n - p) for i in range(n + p + 1)]


def fmt(v):
    return repr(float(v))


def main():
    lines = ["// Written by make_nurbs_cases.py from ezdxf's BSpline; do not edit.", ""]
    for c in cases():
        k = knots_for(c)
        n, p = len(c["pts"]), c["degree"]
        # ezdxf 0.18 evaluates as if the knots started at 0, so it is given the knots
        # shifted to 0 and the parameters shifted alike (the curve does not change).
        shift = k[0]
        spline = BSpline(control_points=[(x, y, 0) for x, y in c["pts"]], order=p + 1,
                         knots=[v - shift for v in k], weights=c["weights"] or None)
        lo, hi = k[p], k[n]
        params = [lo + (hi - lo) * i / 16 for i in range(17)]
        ev = [spline.point(t - shift) for t in params]
        lines.append("{\"%s\", %d, %s, {%s}, {%s}, {%s}, {%s}, %s, {%s}, {%s}, {%s}}," % (
            c["name"], p, "true" if c["knots"] is not None else "false",
            ", ".join(fmt(v) for v in k), ", ".join(fmt(v) for v in c["weights"]),
            ", ".join(fmt(x) for x, _ in c["pts"]), ", ".join(fmt(y) for _, y in c["pts"]),
            "true" if c["closed"] else "false", ", ".join(fmt(t) for t in params),
            ", ".join(fmt(q[0]) for q in ev), ", ".join(fmt(q[1]) for q in ev)))
    with open(os.path.join(HERE, "nurbs_cases.inc"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()

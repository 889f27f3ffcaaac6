#!/usr/bin/python3
"""Writes hatch_edge_cases.inc: arc and elliptic arc edges of HATCH boundary paths as
ezdxf writes them (the 10/20, 11/21, 40, 50, 51 and 73 values of the file), with the
start point, end point and points along the edge that ezdxf's construction tools give
after reading those values back (a peer's reading, used as the oracle of the tests).
ezdxf keeps every edge counter-clockwise; a clockwise edge (73 = 0) runs from its
end point to its start point.

Run from the repository root:  /usr/bin/python3 tests/view/make_hatch_edge_cases.py
Needs python3-ezdxf (Debian)."""
import os

import ezdxf
from ezdxf.lldxf.tagwriter import TagCollector

HERE = os.path.dirname(os.path.abspath(__file__))


def written(edge):
    """The edge's tags as ezdxf writes them, and the edge ezdxf reads back from them."""
    tc = TagCollector()
    edge.export_dxf(tc)
    raw = {code: value for code, value in tc.tags[1:]}  # after 72, the edge type
    values = dict(raw)
    values[10] = (raw[10], raw[20])
    if 11 in raw:
        values[11] = (raw[11], raw[21])
    tags = [(code, values[code]) for code in (10, 11, 40, 50, 51, 73) if code in values]
    back = type(edge).load_tags(tags)
    return values, back


def main():
    doc = ezdxf.new()
    msp = doc.modelspace()
    hatch = msp.add_hatch()
    path = hatch.paths.add_edge_path()
    arcs = [  # centre, radius, start, end (ezdxf's counter-clockwise angles), ccw
        ((10.0, 5.0), 4.0, 30.0, 120.0, True),
        ((10.0, 5.0), 4.0, 30.0, 120.0, False),
        ((-3.0, 2.0), 2.5, 300.0, 45.0, True),
        ((-3.0, 2.0), 2.5, 300.0, 45.0, False),
        ((0.0, 0.0), 1.0, 0.0, 360.0, False),
    ]
    ellipses = [  # centre, major axis, ratio, start, end, ccw
        ((0.0, 0.0), (5.0, 0.0), 0.5, 30.0, 150.0, True),
        ((0.0, 0.0), (5.0, 0.0), 0.5, 30.0, 150.0, False),
        ((20.0, -4.0), (3.0, 4.0), 0.3, 200.0, 20.0, True),
        ((20.0, -4.0), (3.0, 4.0), 0.3, 200.0, 20.0, False),
        ((1.0, 2.0), (-2.0, 6.0), 0.75, 0.0, 360.0, True),
        ((1.0, 2.0), (0.0, -4.0), 0.2, 80.0, 100.0, False),
    ]
    lines = ["// Written by make_hatch_edge_cases.py from ezdxf's construction tools; do not edit.", ""]

    def emit(kind, values, tool_start, tool_end, pts):
        cx, cy = values[10][0], values[10][1]
        if kind == 2:
            mx, my, r = 0.0, 0.0, values[40]
        else:
            mx, my, r = values[11][0], values[11][1], values[40]
        ccw = "true" if values[73] else "false"
        flat = ", ".join("{%r, %r}" % (p[0], p[1]) for p in pts)
        lines.append(
            "{%d, %r, %r, %r, %r, %r, %r, %r, %s, {%r, %r}, {%r, %r}, {%s}},"
            % (kind, cx, cy, mx, my, r, values[50], values[51], ccw, tool_start[0],
               tool_start[1], tool_end[0], tool_end[1], flat))

    for c, radius, a0, a1, ccw in arcs:
        values, back = written(path.add_arc(c, radius, a0, a1, ccw))
        tool = back.construction_tool()
        span = (tool.end_angle - tool.start_angle) % 360.0 or 360.0
        angles = [tool.start_angle + span * i / 16.0 for i in range(17)]
        pts = list(tool.vertices(angles))
        emit(2, values, tool.start_point, tool.end_point, pts)
    for c, axis, ratio, a0, a1, ccw in ellipses:
        values, back = written(path.add_ellipse(c, axis, ratio, a0, a1, ccw))
        tool = back.construction_tool()
        pts = list(tool.vertices(tool.params(17)))
        emit(3, values, tool.start_point, tool.end_point, pts)
    with open(os.path.join(HERE, "hatch_edge_cases.inc"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()

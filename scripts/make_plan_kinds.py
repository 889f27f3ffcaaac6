#!/usr/bin/python3
"""Writes tests/data/plan-kinds.dxf with ezdxf (Debian's python3-ezdxf; run it with
/usr/bin/python3): the kinds a CAD program's plan view shows that are no 2-D curves.

  - an ATTDEF in model space (tag TAG1 at (0, 0), height 2.5, centred on (0, 0) by 72 = 1);
  - a block B with a constant ATTDEF (tag C, value CONST at (0, 5)), an ordinary one (tag
    VAR) and a line, referenced at (50, 0) with the ATTRIB of VAR;
  - a 3-D polyline (0, 0, 0) (10, 5, 3) (20, 0, 6) at y - 20;
  - a 3 x 4 polygon mesh closed in N, from (0, -40), one unit apart, z = i * j;
  - a polyface of two quads sharing an edge, the shared edge hidden on one side;
  - a 3DFACE whose second edge is hidden;
  - a HELIX of radius 5, pitch 2, 3 turns, centred on (80, 0);
  - an ARC_DIMENSION rendered by ezdxf (its *D block exists);
  - MLINEs of the style WALL (elements at 0.5, -0.5 and 0, square caps at both ends):
    (0, 30) (10, 30) (10, 40) justified top at scale 2; the same path moved 20 in x,
    justified bottom and closed; the first's path moved 40 in x with its style renamed
    to one the OBJECTS section does not hold (NOPE, handle FFFF: drawn from its own
    parameters, no caps); and one of the Standard style (no caps) along (70, 30) (80, 30).

Run it from anywhere; the file is committed, so only changes to this script need a run."""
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


def main():
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    tag = msp.add_attdef("TAG1", (0, 0), dxfattribs={"height": 2.5})
    tag.set_placement((0, 0), align=TextEntityAlignment.CENTER)

    b = doc.blocks.new("B")
    b.add_line((0, 0), (10, 0))
    b.add_attdef("C", (0, 5), "CONST", dxfattribs={"height": 2, "flags": 2})
    b.add_attdef("VAR", (0, -5), "default", dxfattribs={"height": 2})
    ref = msp.add_blockref("B", (50, 0))
    ref.add_attrib("VAR", "given", (50, -5), dxfattribs={"height": 2})

    msp.add_polyline3d([(0, -20, 0), (10, -15, 3), (20, -20, 6)])

    mesh = msp.add_polymesh((3, 4))
    mesh.close(False, True)  # closed in N
    for i in range(3):
        for j in range(4):
            mesh.set_mesh_vertex((i, j), (j, -40 + i, i * j))

    face = msp.add_polyface()
    face.append_faces([[(30, -40, 0), (32, -40, 0), (32, -38, 0), (30, -38, 0)],
                       [(32, -40, 0), (34, -40, 0), (34, -38, 0), (32, -38, 0)]])
    # Hide the edge from the second face's first corner: its index turns negative.
    faces = [v for v in face.vertices if v.is_face_record]
    faces[1].dxf.vtx0 = -abs(faces[1].dxf.vtx0)

    msp.add_3dface([(40, -40, 1), (44, -40, 2), (44, -36, 3), (40, -36, 4)],
                   dxfattribs={"invisible": 2})

    msp.add_helix(radius=5, pitch=2, turns=3).translate(80, 0, 0)

    dim = msp.add_arc_dim_3p(base=(100, 12), center=(100, 0), p1=(110, 0), p2=(100, 10))
    dim.render()

    wall = doc.mline_styles.new("WALL")
    wall.elements.append(0.5, 1)
    wall.elements.append(-0.5, 2)
    wall.elements.append(0.0, 3)
    wall.dxf.flags = 16 | 256  # square caps at the start and the end
    path = [(0, 30), (10, 30), (10, 40)]
    msp.add_mline(path, dxfattribs={"style_name": "WALL", "scale_factor": 2,
                                    "justification": 0})
    msp.add_mline([(x + 20, y) for x, y in path], close=True,
                  dxfattribs={"style_name": "WALL", "scale_factor": 2, "justification": 2})
    lost = msp.add_mline([(x + 40, y) for x, y in path],
                         dxfattribs={"style_name": "WALL", "scale_factor": 2,
                                     "justification": 0})
    lost.dxf.style_name = "NOPE"
    lost.dxf.style_handle = "FFFF"
    msp.add_mline([(70, 30), (80, 30)])

    save(doc, "plan-kinds.dxf")


if __name__ == "__main__":
    main()

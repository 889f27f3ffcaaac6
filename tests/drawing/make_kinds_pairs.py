#!/usr/bin/python3
"""Writes tests/drawing/kinds_ezdxf_cases.h: entities of the further kinds as a real DXF
writer (ezdxf) writes them, each with what ezdxf itself reads back from that text, for
the entity readers' tests.

Run with the Debian ezdxf (python3-ezdxf 0.18):
    /usr/bin/python3 tests/drawing/make_kinds_pairs.py
"""
import io
import math
import os
import shutil
import subprocess

import ezdxf
from ezdxf.enums import TextEntityAlignment
from ezdxf.math import OCS, Vec3

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "kinds_ezdxf_cases.h")
KINDS = {"TEXT", "ATTRIB", "MTEXT", "INSERT", "DIMENSION", "HATCH", "SOLID", "TRACE",
         "LEADER", "BLOCK", "STYLE"}


def build():
    doc = ezdxf.new("R2018", setup=True)
    msp = doc.modelspace()
    doc.styles.new("Notes", dxfattribs={"font": "romans.shx", "height": 2.5, "width": 0.8,
                                         "oblique": 15, "generation_flags": 2})
    # Texts in every alignment, one mirrored (seen from below), one tilted.
    for i, align in enumerate(["LEFT", "CENTER", "RIGHT", "ALIGNED", "MIDDLE", "FIT",
                               "TOP_LEFT", "TOP_CENTER", "TOP_RIGHT", "MIDDLE_LEFT",
                               "MIDDLE_CENTER", "MIDDLE_RIGHT", "BOTTOM_LEFT",
                               "BOTTOM_CENTER", "BOTTOM_RIGHT"]):
        t = msp.add_text(f"Item {i} %%c25", dxfattribs={
            "height": 2.5 + i / 8, "rotation": 7.5 * i, "layer": "Notes", "style": "Notes",
            "width": 0.75 if i % 2 else 1.0, "oblique": 10 if i % 3 == 0 else 0})
        t.set_placement((i * 10.25, -3.5), (i * 10.25 + 8, -3.5),
                        align=TextEntityAlignment[align])
    msp.add_text("mirrored", dxfattribs={"extrusion": (0, 0, -1), "insert": (5, 6),
                                         "text_generation_flag": 2})
    msp.add_text("tilted", dxfattribs={"extrusion": (0.5, 0, -0.8), "insert": (1, 2)})
    # MTEXT with codes, long enough for 3 chunks. The reader's items lose the blanks at
    # their ends (a line is stripped, words are split at blanks), so no chunk of this one
    # begins or ends with a blank.
    long = ("{\\fArial|b1;Bold} \\P" + "\\H2.5x;Line%%d\\S1/2;" * 30 + " end")
    m = msp.add_mtext(long, dxfattribs={"insert": (1, 2), "char_height": 3.5, "width": 80,
                                        "line_spacing_factor": 1.5, "attachment_point": 5,
                                        "rotation": 30, "style": "Notes"})
    msp.add_mtext("direction\\Pand a paragraph", dxfattribs={
        "insert": (3, 4), "text_direction": (0, 1, 0), "attachment_point": 9})
    # Blocks: plain, with attributes, arrayed, mirrored, nested.
    bolt = doc.blocks.new("Bolt", base_point=(1, 1))
    bolt.add_circle((1, 1), 2)
    bolt.add_attdef("NO", (0, 0))
    nest = doc.blocks.new("Nest")
    nest.add_blockref("Bolt", (5, 5), dxfattribs={"xscale": 2, "yscale": 2})
    ref = msp.add_blockref("Bolt", (10, 20), dxfattribs={
        "xscale": 2, "yscale": -3, "rotation": 45, "layer": "Parts"})
    ref.add_attrib("NO", "17", (10, 20), dxfattribs={"valign": 2, "halign": 1, "flags": 1,
                                                     "height": 1.25})
    msp.add_blockref("Bolt", (0, 0), dxfattribs={
        "column_count": 3, "row_count": 4, "column_spacing": 10, "row_spacing": 20})
    msp.add_blockref("Nest", (7, 8), dxfattribs={"extrusion": (0, 0, -1)})
    # A dimension, drawn through its own block.
    msp.add_linear_dim(base=(3, 2), p1=(0, 0), p2=(3, 0)).render()
    # Hatches: every edge type, a polyline path with bulges, a solid one, a mirrored one.
    h = msp.add_hatch(color=1, dxfattribs={"layer": "Hatch"})
    p = h.paths.add_edge_path()
    p.add_line((0, 0), (10, 0))
    p.add_arc((10, 5), 5, -90, 90)
    p.add_ellipse((5, 10), (5, 0), 0.5, 0, 180)
    p.add_spline(control_points=[(0, 10), (-2, 5), (0, 0)], knot_values=[0, 0, 0, 1, 1, 1],
                 degree=2, weights=[1, 2, 1], fit_points=[(0, 10), (0, 0)])
    h.paths.add_polyline_path([(0, 0, 0.5), (1, 0, 0), (1, 1, -0.25)], is_closed=True)
    h.set_pattern_fill("ANSI31", scale=2)
    h.set_seed_points([(1, 1), (2, 2)])
    s = msp.add_hatch(color=2, dxfattribs={"extrusion": (0, 0, -1)})
    s.paths.add_polyline_path([(0, 0), (4, 0), (4, 4)], is_closed=True)
    e = s.paths.add_edge_path()
    e.add_arc((0, 0), 1, 0, 360, ccw=False)
    e.add_spline(control_points=[(0, 0), (1, 2), (3, 2), (4, 0)], degree=3,
                 knot_values=[0, 0, 0, 0, 1, 1, 1, 1])
    g = msp.add_hatch()
    g.paths.add_polyline_path([(0, 0), (1, 0), (0, 1)])
    g.set_gradient((255, 0, 0), (0, 0, 255), rotation=30)
    # Solids, traces, leaders.
    msp.add_solid([(0, 0), (4, 0), (0, 3), (4, 3)], dxfattribs={"layer": "S"})
    msp.add_solid([(1, 1), (5, 1), (3, 4)], dxfattribs={"extrusion": (0, 0, -1)})
    msp.add_trace([(0, 0), (4, 0), (0, 1), (4, 1)])
    msp.add_leader([(0, 0), (5, 5), (10, 5)], dxfattribs={"layer": "Lead"})
    lead = msp.add_leader([(1, 1), (2, 3)])
    lead.dxf.has_arrowhead = 0
    lead.dxf.path_type = 1
    return doc


def pairs_of(text):
    lines = text.split("\n")
    out = []
    for i in range(0, len(lines) - 1, 2):
        out.append((lines[i].strip(), lines[i + 1].strip()))
    return out


def entities(pairs):
    """The (name, handle, own pairs) of each entity or table entry of the kinds."""
    found = []
    i = 0
    while i < len(pairs):
        code, value = pairs[i]
        if code == "0" and value in KINDS:
            own = []
            j = i + 1
            while j < len(pairs) and pairs[j][0] != "0":
                own.append(pairs[j])
                j += 1
            handle = next((v for c, v in own if c in ("5", "105")), None)
            found.append((value, handle, own))
            i = j
        else:
            i += 1
    return found


def c_str(s):
    out = []
    for b in s.encode("utf-8"):
        ch = chr(b)
        if ch == "\n":
            out.append("\\n")
        elif ch in '\\"':
            out.append("\\" + ch)
        elif 32 <= b < 127:
            out.append(ch)
        else:
            out.append("\\%03o" % b)
    return '"' + "".join(out) + '"'


def c_num(v):
    v = float(v)
    if v == 0:
        return "-0.0" if math.copysign(1, v) < 0 else "0.0"
    return repr(v)


def mirrored(ext):
    x, y, z = ext
    return -1.0 if z < 0 and abs(x) < 1 / 64 and abs(y) < 1 / 64 else 1.0


class Near(str):
    """A value computed in plan here and in the reader: equal within rounding."""


def tilted(ext):
    """A normal that is neither within 1/64 of -Z (mirrored) nor +Z itself."""
    x, y, z = ext
    return mirrored(ext) == 1.0 and (x != 0 or y != 0)


def plan_text(d, ext):
    """A TEXT's insertion and alignment points, rotation, height and width in plan under a
    tilted normal, from ezdxf's own coordinate system; drawn mirrored where the plan
    shows the text from below."""
    ocs = OCS(ext)
    r = math.radians(d.get("rotation", 0.0))
    b = ocs.to_wcs(Vec3(math.cos(r), math.sin(r), 0)) - ocs.to_wcs(Vec3())
    u = ocs.to_wcs(Vec3(-math.sin(r), math.cos(r), 0)) - ocs.to_wcs(Vec3())
    p = ocs.to_wcs(d.insert)
    a = ocs.to_wcs(d.get("align_point", Vec3()))
    along = math.hypot(b.x, b.y)
    cross = b.x * u.y - b.y * u.x
    below = cross < 0
    s = -1 if below else 1
    return {"x": s * p.x, "y": p.y, "x2": s * a.x, "y2": a.y,
            "rotation": math.degrees(math.atan2(b.y, s * b.x)),
            "height": d.get("height", 0.0) * abs(cross) / along,
            "widthFactor": d.get("width", 1.0) * along, "extrusionZ": -1.0 if below else 1.0}


def num(v):
    return "%g" % v


def points(xs, ys):
    return "".join("(%s,%s)" % (num(x), num(y)) for x, y in zip(xs, ys))


def hatch_summary(h):
    """The paths as the tests' Summary writes them."""
    parts = []
    for p in h.paths:
        flags = p.path_type_flags
        if flags & 2:
            vs = p.vertices
            s = "poly{%d %s %s" % (flags, "closed" if p.is_closed else "open",
                                   points([v[0] for v in vs], [v[1] for v in vs]))
            bulges = [v[2] for v in vs]
            if any(b != 0 for b in bulges):
                s += " b=" + ",".join(num(b) for b in bulges)
            parts.append(s + "}")
            continue
        s = "edges{%d" % flags
        for e in p.edges:
            t = e.type
            if t == 1:
                s += " L" + points([e.start[0], e.end[0]], [e.start[1], e.end[1]])
            elif t == 2:
                s += " A%s r%s %s..%s %s" % (points([e.center[0]], [e.center[1]]),
                                             num(e.radius), num(e.start_angle),
                                             num(e.end_angle), "ccw" if e.ccw else "cw")
            elif t == 3:
                s += " E%s r%s %s..%s %s" % (
                    points([e.center[0], e.major_axis[0]], [e.center[1], e.major_axis[1]]),
                    num(e.ratio), num(e.start_angle), num(e.end_angle),
                    "ccw" if e.ccw else "cw")
            else:
                s += " S(d%d%s%s k=%s c=%s w=%s f=%s)" % (
                    e.degree, " rational" if e.rational else "",
                    " periodic" if e.periodic else "",
                    ",".join(num(k) for k in e.knot_values),
                    points([c[0] for c in e.control_points], [c[1] for c in e.control_points]),
                    ",".join(num(w) for w in e.weights),
                    points([f[0] for f in e.fit_points], [f[1] for f in e.fit_points]))
        parts.append(s + "}")
    return " ".join(parts)


def expect(name, e):
    """C++ checks of the record against what ezdxf read."""
    d = e.dxf
    g = d.get
    ext = g("extrusion", Vec3(0, 0, 1)) if d.is_supported("extrusion") else Vec3(0, 0, 1)
    if name in ("TEXT", "ATTRIB"):
        second = d.hasattr("align_point")
        a = g("align_point", Vec3())
        t = {"x": d.insert[0], "y": d.insert[1], "x2": a[0], "y2": a[1],
             "rotation": g("rotation", 0.0), "height": g("height", 0.0),
             "widthFactor": g("width", 1.0), "extrusionZ": mirrored(ext)}
        n = c_num
        if tilted(ext):
            t = plan_text(d, ext)
            n = lambda v: Near(c_num(v))  # noqa: E731
        return [("text", c_str(d.text)), ("style", c_str(g("style", "STANDARD"))),
                ("x", n(t["x"])), ("y", n(t["y"])),
                ("x2", n(t["x2"])), ("y2", n(t["y2"])),
                ("hasSecond", "true" if second else "false"),
                ("height", n(t["height"])), ("rotation", n(t["rotation"])),
                ("widthFactor", n(t["widthFactor"])), ("oblique", c_num(g("oblique", 0.0))),
                ("halign", str(g("halign", 0))), ("valign", str(g("valign", 0))),
                ("generation", str(g("text_generation_flag", 0))),
                ("attribFlags", str(g("flags", 0) if name == "ATTRIB" else 0)),
                ("extrusionZ", c_num(t["extrusionZ"])), ("layer", c_str(d.layer))]
    if name == "MTEXT":
        second = d.hasattr("text_direction")
        a = g("text_direction", Vec3())
        return [("text", c_str(e.text)), ("style", c_str(g("style", "STANDARD"))),
                ("x", c_num(d.insert[0])), ("y", c_num(d.insert[1])),
                ("x2", c_num(a[0])), ("y2", c_num(a[1])),
                ("hasSecond", "true" if second else "false"),
                ("height", c_num(g("char_height", 0.0))),
                ("rotation", c_num(g("rotation", 0.0))), ("widthFactor", c_num(g("width", 0.0))),
                ("lineSpacing", c_num(g("line_spacing_factor", 1.0))),
                ("attachment", str(g("attachment_point", 1))), ("extrusionZ", "1.0"),
                ("layer", c_str(d.layer))]
    if name == "INSERT":
        return [("block", c_str(d.name)), ("x", c_num(d.insert[0])), ("y", c_num(d.insert[1])),
                ("sx", c_num(g("xscale", 1.0))), ("sy", c_num(g("yscale", 1.0))),
                ("rotation", c_num(g("rotation", 0.0))),
                ("cols", str(max(1, g("column_count", 1)))),
                ("rows", str(max(1, g("row_count", 1)))),
                ("colSpacing", c_num(g("column_spacing", 0.0))),
                ("rowSpacing", c_num(g("row_spacing", 0.0))),
                ("extrusionZ", c_num(mirrored(ext))), ("layer", c_str(d.layer))]
    if name == "DIMENSION":
        t = g("text_midpoint", Vec3())
        return [("block", c_str(d.geometry)), ("x", c_num(d.defpoint[0])),
                ("y", c_num(d.defpoint[1])), ("tx", c_num(t[0])), ("ty", c_num(t[1])),
                ("dimType", str(g("dimtype", 0) & 0xFF)), ("extrusionZ", "1.0"),
                ("layer", c_str(d.layer))]
    if name == "HATCH":
        return [("summary", c_str(hatch_summary(e))), ("pattern", c_str(g("pattern_name", ""))),
                ("solid", "true" if g("solid_fill", 0) == 1 else "false"),
                ("extrusionZ", c_num(mirrored(ext))), ("layer", c_str(d.layer))]
    if name in ("SOLID", "TRACE"):
        v = [g("vtx%d" % i, Vec3()) for i in range(3)]
        v.append(g("vtx3", v[2]))
        out = []
        for i in range(4):
            out += [("x[%d]" % i, c_num(v[i][0])), ("y[%d]" % i, c_num(v[i][1]))]
        return out + [("hasFourth", "true" if d.hasattr("vtx3") else "false"),
                      ("extrusionZ", c_num(mirrored(ext))), ("layer", c_str(d.layer))]
    if name == "LEADER":
        vs = list(e.vertices)
        return [("vx", "{" + ", ".join(c_num(v[0]) for v in vs) + "}"),
                ("vy", "{" + ", ".join(c_num(v[1]) for v in vs) + "}"),
                ("arrow", "true" if g("has_arrowhead", 1) == 1 else "false"),
                ("pathType", str(g("path_type", 0))), ("extrusionZ", "1.0"),
                ("layer", c_str(d.layer))]
    if name == "BLOCK":
        b = g("base_point", Vec3())
        return [("name", c_str(d.name)), ("baseX", c_num(b[0])), ("baseY", c_num(b[1])),
                ("flags", str(g("flags", 0)))]
    if name == "STYLE":
        return [("name", c_str(d.name)), ("font", c_str(g("font", ""))),
                ("fixedHeight", c_num(g("height", 0.0))), ("widthFactor", c_num(g("width", 1.0))),
                ("oblique", c_num(g("oblique", 0.0))), ("generation", str(g("generation_flags", 0)))]
    raise ValueError(name)


def main():
    out = io.StringIO()
    build().write(out)
    text = out.getvalue()
    doc = ezdxf.read(io.StringIO(text))  # what ezdxf reads from the text it wrote
    cases = []
    for name, handle, own in entities(pairs_of(text)):
        if name == "STYLE":
            e = next(s for s in doc.styles if s.dxf.handle == handle)
        elif name == "BLOCK":
            e = next(b.block for b in doc.blocks if b.block.dxf.handle == handle)
        else:
            e = doc.entitydb[handle]
        cases.append((name, handle, own, expect(name, e)))

    def head(what):
        return [
            "#pragma once",
            "// Written by tests/drawing/make_kinds_pairs.py with ezdxf %s: %s. Do not edit."
            % (ezdxf.__version__, what),
        ]

    by_record = {"TEXT": "CText", "ATTRIB": "CText", "MTEXT": "CText", "INSERT": "CInsert",
                 "DIMENSION": "CInsert", "HATCH": "CHatch", "SOLID": "CSolid", "TRACE": "CSolid",
                 "LEADER": "CLeader", "BLOCK": "CBlockDef", "STYLE": "CTextStyle"}
    record_header = {"CText": "Text", "CInsert": "Insert", "CHatch": "Hatch", "CSolid": "Solid",
                     "CLeader": "Leader", "CBlockDef": "Blocks", "CTextStyle": "Blocks"}
    files = {}  # record -> (check functions, table rows)
    for name, handle, own, checks in cases:
        items = "".join("%s\n%s\n" % (c, v) for c, v in own)
        rec = by_record[name]
        fn = "Check%s_%s" % (name.title(), handle)
        body = ["inline void %s(const %s& r, const std::string& summary) {" % (fn, rec),
                "  (void)summary;"]
        for field, value in checks:
            if field == "summary":
                body.append("  EXPECT_EQ(summary, %s);" % value)
            elif field in ("vx", "vy"):
                body.append("  EXPECT_EQ(r.%s, (std::vector<double>%s));" % (field, value))
            elif isinstance(value, Near):
                body.append("  EXPECT_NEAR(r.%s, %s, 1e-12);" % (field, value))
            else:
                body.append("  EXPECT_EQ(r.%s, %s);" % (field, value))
        body.append("}")
        fns, rows = files.setdefault(rec, ([], []))
        fns += body
        rows.append("    {%s, %s, %s, %s}," % (c_str(name), c_str(handle), c_str(items), fn))

    written = []
    case = head("one case of kinds_ezdxf_cases.h") + [
        "#include <string>",
        "",
        "namespace kinds_ezdxf {",
        "",
        "template <class Record>",
        "struct CCase {",
        "  const char* kind;",
        "  const char* handle;",
        "  const char* items;",
        "  void (*check)(const Record& r, const std::string& summary);",
        "};",
        "",
        "}  // namespace kinds_ezdxf",
        "",
    ]
    written.append((os.path.join(HERE, "kinds_ezdxf_case.h"), case))
    index = head("entities as a real DXF\n// writer writes them (code and value items, one "
                 "a line, as the reader pairs them), and a\n// check of the record against "
                 "what ezdxf reads back")
    for rec, (fns, rows) in files.items():
        part = "kinds_ezdxf_%s.h" % rec[1:].lower()
        index.append('#include "%s"' % part)
        lines = head("the %s cases of kinds_ezdxf_cases.h" % rec) + [
            "#include <gtest/gtest.h>",
            "",
            "#include <string>",
            "#include <vector>",
            "",
            '#include "drawing/kinds/%s.h"' % record_header[rec],
            '#include "kinds_ezdxf_case.h"',
            "",
            "namespace kinds_ezdxf {",
            "",
        ] + fns + ["", "inline const CCase<%s> k%sCases[] = {" % (rec, rec[1:])] + rows + [
            "};", "", "}  // namespace kinds_ezdxf", ""]
        written.append((os.path.join(HERE, part), lines))
    written.append((OUT, index + [""]))
    for path, lines in written:
        with open(path, "w") as f:
            f.write("\n".join(lines))
        if shutil.which("clang-format"):
            subprocess.run(["clang-format", "-i", path], check=True)
    print("%d entities -> %s" % (len(cases), ", ".join(os.path.basename(p) for p, _ in written)))


if __name__ == "__main__":
    main()

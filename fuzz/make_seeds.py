#!/usr/bin/env python3
"""Writes the fuzzers' seed corpus into fuzz/seeds/: one tiny drawing per entity kind in
both ways of writing DXF, the structure of a CAD drawing (nested, recursive and unclosed
blocks, references to missing blocks, huge array counts, attributes, MTEXT codes cut
short, hatches whose counts lie) (words on one line, and a code line then a value line as CAD
programs write it), a few files at the edges of the number rules, and drawings followed
by "\\n%%\\n" and an event script for the pipeline target (five bytes per event: the
operation, then x and y as two bytes each; see fuzz_pipeline.cpp). Run it again after
changing the event encoding; the seeds are small, so they are kept in the repository."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "seeds")

# Entities as (code, value) pairs.
ENTITIES = {
    "line": [("0", "LINE"), ("8", "kalem"), ("10", "1.5"), ("20", "2"), ("11", "3"),
             ("21", "-4")],
    "arc": [("0", "ARC"), ("8", "pim"), ("10", "5"), ("20", "5"), ("40", "2.5"),
            ("50", "30"), ("51", "300")],
    "circle": [("0", "CIRCLE"), ("8", "delgi1"), ("10", "-3"), ("20", "4"), ("40", "1")],
    "lwpolyline": [("0", "LWPOLYLINE"), ("8", "freze1"), ("90", "4"), ("70", "1"),
                   ("10", "0"), ("20", "0"), ("10", "10"), ("20", "0"), ("10", "10"),
                   ("20", "5"), ("10", "0"), ("20", "5")],
    "spline": [("0", "SPLINE"), ("8", "freze2"), ("74", "4"), ("11", "0"), ("21", "0"),
               ("11", "2"), ("21", "3"), ("11", "5"), ("21", "-1"), ("11", "8"),
               ("21", "2")],
    "lwpolyline-bulges": [("0", "LWPOLYLINE"), ("8", "freze1"), ("90", "4"), ("70", "1"),
                          ("10", "0"), ("20", "0"), ("42", "1"), ("10", "0"), ("20", "10"),
                          ("10", "-40"), ("20", "10"), ("42", "1"), ("10", "-40"),
                          ("20", "0")],
    "spline-control": [("0", "SPLINE"), ("8", "freze2"), ("70", "4"), ("71", "2"),
                       ("72", "6"), ("73", "3"), ("74", "0"), ("40", "0"), ("40", "0"),
                       ("40", "0"), ("40", "1"), ("40", "1"), ("40", "1"), ("41", "1"),
                       ("41", "0.7071"), ("41", "1"), ("10", "0"), ("20", "0"), ("10", "0"),
                       ("20", "1"), ("10", "1"), ("20", "1")],
    "ellipse": [("0", "ELLIPSE"), ("8", "pim"), ("10", "5"), ("20", "5"), ("11", "3"),
                ("21", "1"), ("40", "0.5"), ("41", "0.5"), ("42", "4"), ("230", "-1")],
    "point": [("0", "POINT"), ("8", "delgi2"), ("10", "1"), ("20", "2")],
    "polyline": [("0", "POLYLINE"), ("8", "freze1"), ("66", "1"), ("70", "1"),
                 ("0", "VERTEX"), ("10", "0"), ("20", "0"), ("42", "0.5"), ("0", "VERTEX"),
                 ("10", "4"), ("20", "0"), ("0", "VERTEX"), ("10", "4"), ("20", "3"),
                 ("70", "16"), ("0", "SEQEND"), ("0", "POLYLINE"), ("70", "8"),
                 ("0", "VERTEX"), ("10", "1"), ("20", "1"), ("0", "SEQEND")],
}


def block(name, body, base=("0", "0")):
    return [("0", "BLOCK"), ("8", "0"), ("2", name), ("70", "0"), ("10", base[0]),
            ("20", base[1])] + body + [("0", "ENDBLK")]


def ref(name, x="0", y="0", more=()):
    return [("0", "INSERT"), ("8", "0"), ("2", name), ("10", x), ("20", y)] + list(more)


def sections(blocks, entities, header=(), tables=()):
    return ([("0", "SECTION"), ("2", "HEADER")] + list(header) + [("0", "ENDSEC")] +
            [("0", "SECTION"), ("2", "TABLES")] + list(tables) + [("0", "ENDSEC")] +
            [("0", "SECTION"), ("2", "BLOCKS")] + blocks + [("0", "ENDSEC"),
                                                            ("0", "SECTION"), ("2", "ENTITIES")] +
            entities + [("0", "ENDSEC"), ("0", "EOF")])


CIRCLE = [("0", "CIRCLE"), ("8", "0"), ("10", "0"), ("20", "0"), ("40", "2")]
# The structure and the further kinds, as (code, value) pairs.
STRUCTURE = {
    "blocks-nested": sections(
        block("A", CIRCLE, ("1", "1")) + block("B", ref("a", "5", "0")) +
        block("C", ref("B", "0", "5", [("41", "2"), ("42", "-1"), ("50", "30")])),
        ref("C", "10", "10", [("70", "3"), ("71", "2"), ("44", "20"), ("45", "20")]) +
        ref("C", "0", "0", [("210", "0"), ("220", "0"), ("230", "-1")]) +
        [("0", "LINE"), ("8", "sheet"), ("67", "1"), ("10", "0"), ("20", "0"), ("11", "1"),
         ("21", "1")]),
    "blocks-recursive": sections(
        block("SELF", CIRCLE + ref("SELF", "1", "0")) + block("P", ref("Q")) + block("Q", ref("P")),
        ref("SELF") + ref("P") + ref("MISSING")),
    "blocks-huge-array": sections(
        block("A", CIRCLE),
        ref("A", "0", "0", [("70", "2147483647"), ("71", "2147483647"), ("44", "1e-300"),
                            ("45", "1e300")]) +
        ref("A", "0", "0", [("70", "-5"), ("71", "0"), ("41", "0"), ("42", "1e999")])),
    "blocks-unclosed": [("0", "SECTION"), ("2", "BLOCKS")] + block("A", CIRCLE)[:-1] +
    [("0", "BLOCK"), ("2", "B")] + CIRCLE + [("0", "ENDSEC"), ("0", "ENDBLK"), ("0", "ENDBLK")] +
    ref("A") + ref("B"),
    "attribs": ref("T", "0", "0", [("66", "1")]) +
    [("0", "ATTRIB"), ("8", "0"), ("10", "1"), ("20", "1"), ("40", "2"), ("1", "first"),
     ("2", "TAG"), ("70", "0"), ("0", "ATTRIB"), ("1", "second"), ("0", "SEQEND"),
     ("0", "ATTRIB"), ("1", "stray"), ("0", "ATTDEF"), ("2", "X")],
    "text": sections(
        [], [("0", "TEXT"), ("8", "t"), ("10", "0"), ("20", "0"), ("40", "2.5"), ("1", "%%c20"),
             ("50", "30"), ("41", "0.8"), ("51", "15"), ("72", "4"), ("73", "3"), ("11", "9"),
             ("21", "0"), ("7", "TXT")],
        tables=[("0", "TABLE"), ("2", "STYLE"), ("0", "STYLE"), ("2", "TXT"), ("3", "txt"),
                ("40", "0"), ("41", "1"), ("0", "ENDTAB")],
        header=[("9", "$DIMASZ"), ("40", "2.5"), ("9", "$DIMSCALE"), ("40", "-1")]),
    "mtext-cut-short": [("0", "MTEXT"), ("8", "m"), ("10", "0"), ("20", "0"), ("40", "3"),
                        ("71", "5"), ("3", "\\P{\\H2"), ("3", "\\S1/"), ("1", "\\Fari{\\")],
    "hatch-lies": [("0", "HATCH"), ("8", "h"), ("70", "1"), ("91", "2147483647"), ("92", "2"),
                   ("72", "1"), ("73", "1"), ("93", "99999"), ("10", "0"), ("20", "0"),
                   ("42", "1"), ("10", "1"), ("92", "1"), ("93", "3"), ("72", "4"),
                   ("94", "3"), ("95", "-1"), ("96", "2147483647"), ("40", "0"),
                   ("72", "3"), ("11", "5"), ("0", "HATCH"), ("91", "1"), ("92", "0"),
                   ("93", "1"), ("72", "2"), ("10", "0"), ("20", "0"), ("40", "1"),
                   ("50", "0"), ("51", "360"), ("73", "0")],
    "solids-leaders": [("0", "SOLID"), ("10", "0"), ("20", "0"), ("11", "1"), ("21", "0"),
                       ("12", "0"), ("22", "1"), ("0", "TRACE"), ("10", "0"), ("13", "4"),
                       ("0", "LEADER"), ("71", "1"), ("76", "9"), ("10", "0"), ("20", "0"),
                       ("10", "5"), ("20", "5"), ("0", "LEADER"), ("71", "0"),
                       ("0", "DIMENSION"), ("2", "*D1"), ("10", "1"), ("20", "1"),
                       ("11", "2"), ("21", "2"), ("0", "3DFACE"), ("0", "MESH")],
    # Dimensions without a block under a hostile style and overrides, a table without
    # its block, a multileader with broken brackets, unbounded lines and an image.
    "dims-tables-leaders": sections(
        [],
        [("0", "DIMENSION"), ("3", "BIG"), ("70", "0"), ("13", "0"), ("23", "0"), ("14", "1e300"),
         ("24", "nan"), ("10", "5"), ("20", "5"), ("1", "<> <>"), ("1001", "ACAD"),
         ("1000", "DSTYLE"), ("1002", "{"), ("1070", "140"), ("1040", "1e300"), ("1070", "271"),
         ("1070", "-9"), ("1002", "}"),
         ("0", "DIMENSION"), ("70", "2"), ("13", "0"), ("14", "0"), ("15", "0"), ("16", "1"),
         ("0", "DIMENSION"), ("70", "6"), ("13", "1"), ("14", "2"), ("1001", "ACAD"),
         ("1000", "DSTYLE"), ("1002", "{"), ("1070", "41"),
         ("0", "ACAD_TABLE"), ("2", "*T9"), ("10", "0"), ("20", "0"),
         ("0", "MULTILEADER"), ("300", "CONTEXT_DATA{"), ("302", "LEADER{"), ("290", "1"),
         ("10", "inf"), ("304", "LEADER_LINE{"), ("10", "0"), ("20", "0"), ("10", "1"),
         ("302", "LEADER{"), ("301", "}"), ("140", "1e300"),
         ("0", "XLINE"), ("10", "0"), ("20", "0"), ("11", "0"), ("21", "0"),
         ("0", "RAY"), ("10", "1e308"), ("20", "0"), ("11", "1"), ("21", "nan"),
         ("0", "IMAGE"), ("10", "0"), ("20", "0"), ("11", "1"), ("21", "0"), ("12", "0"),
         ("22", "1"), ("13", "1e300"), ("23", "2")],
        tables=[("0", "TABLE"), ("2", "DIMSTYLE"), ("0", "DIMSTYLE"), ("2", "BIG"),
                ("41", "1e300"), ("40", "0"), ("140", "-1"), ("147", "nan"), ("0", "ENDTAB")]),
}


def words(pairs):
    return (" ".join(f"{c} {v}" for c, v in pairs) + "\n").encode("latin-1")


def lines(pairs):
    # Codes right-aligned in three columns, CR LF line ends.
    return "".join(f"{c:>3}\r\n{v}\r\n" for c, v in pairs).encode("latin-1")


def wrapped(pairs):
    head = [("0", "SECTION"), ("2", "HEADER"), ("9", "$ACADVER"), ("1", "AC1015"),
            ("0", "ENDSEC"), ("0", "SECTION"), ("2", "ENTITIES")]
    return head + pairs + [("0", "ENDSEC"), ("0", "EOF")]


def coord(v, far=False):
    # The pipeline's decoding: a set top bit makes a far position, else 0 .. 127.
    if far:
        return struct.pack(">h", v | -0x8000)
    return bytes([0, v & 0x7F])


def ev(op, x=0, y=0, far=False):
    return bytes([op]) + coord(x, far) + coord(y, far)


MOVE, LDOWN, LUP, RDOWN, RUP, DBL, WHEEL, ESC, PAINT, RESIZE, RUN = range(11)
WHEEL_OUT, RUN_OUT = 138, 142  # the same operations with the top bit: away from the drawing


def resize(w, h):
    return bytes([RESIZE, 0, w & 0x7F, 0, h & 0x7F])


SCRIPTS = {
    "hover-select-esc": ev(MOVE, 30, 20) + ev(LDOWN, 30, 20) + ev(LUP, 30, 20) +
    ev(MOVE, 31, 21) + ev(ESC) + ev(PAINT),
    "pan": ev(LDOWN, 20, 20) + ev(MOVE, 30, 25) + ev(MOVE, 60, 40) + ev(LUP, 60, 40) +
    ev(PAINT),
    "band": ev(RDOWN, 10, 10) + ev(MOVE, 50, 40) + ev(RUP, 50, 40) + ev(DBL, 5, 5),
    "band-one-pixel": (ev(RDOWN, 30, 20) + ev(MOVE, 31, 21) + ev(RUP, 31, 21)) * 12 +
    ev(PAINT),
    "wheel-in-out": ev(WHEEL, 20, 20) * 4 + ev(WHEEL_OUT, 20, 20) * 4 + ev(RUN, 20, 20) * 8,
    "wheel-far-out": ev(RUN_OUT, 60, 40) * 120 + ev(MOVE, 10, 10) + ev(DBL, 10, 10),
    "wheel-far-in": ev(RUN, 60, 40) * 120 + ev(MOVE, 60, 40) + ev(LDOWN, 60, 40),
    "far-pointer": ev(MOVE, 0x7000, 0x7000, far=True) + ev(WHEEL, 0x7000, 0x10, far=True) +
    ev(RDOWN, 0x7FFF, 0x7FFF, far=True) + ev(MOVE, 5, 5) + ev(RUP, 5, 5),
    "resize": resize(0, 0) + ev(PAINT) + ev(DBL) + resize(127, 1) + ev(DBL) + ev(PAINT) +
    resize(3, 90) + ev(WHEEL, 1, 1),
}

NUMBER_EDGES = [
    ("huge", [("0", "LINE"), ("8", "kalem"), ("10", "1e999"), ("20", "-1e999"),
              ("11", "1e-400"), ("21", "1e308")]),
    ("words", [("0", "CIRCLE"), ("8", "pim"), ("10", "nan"), ("20", "inf"),
               ("40", "-infinity")]),
    ("long-digits", [("0", "LINE"), ("8", "x"), ("10", "1" * 400), ("20", "0." + "9" * 300),
                     ("11", "-" + "7" * 320), ("21", "1" * 30 + "e-330")]),
    ("counts", [("0", "LWPOLYLINE"), ("8", "a"), ("90", "2147483648"), ("70", "-1"),
                ("10", "1"), ("20", "1"), ("0", "SPLINE"), ("8", "b"), ("74", "-5"),
                ("0", "SPLINE"), ("74", "99999999999")]),
    # Counts that lie, knots that do not fit, weights of 0, huge bulges, flat ellipses.
    ("curve-lies", [("0", "SPLINE"), ("8", "s"), ("72", "2147483647"), ("73", "99999"),
                    ("74", "0"), ("40", "3"), ("40", "1"), ("41", "0"), ("41", "-0"),
                    ("10", "1"), ("20", "1"), ("10", "nan"), ("0", "LWPOLYLINE"), ("8", "b"),
                    ("90", "3"), ("70", "1"), ("10", "0"), ("20", "0"), ("42", "1e300"),
                    ("10", "1"), ("42", "-1e999"), ("0", "ELLIPSE"), ("40", "0"),
                    ("0", "ELLIPSE"), ("40", "7"), ("41", "1e308"), ("42", "-1e308")]),
    ("polyline-lies", [("0", "VERTEX"), ("10", "1"), ("20", "1"), ("0", "POLYLINE"),
                       ("8", "p"), ("70", "1"), ("0", "VERTEX"), ("10", "2"), ("20", "2"),
                       ("0", "LINE"), ("8", "l"), ("10", "0"), ("20", "0"), ("11", "1"),
                       ("21", "1"), ("0", "VERTEX"), ("10", "3"), ("20", "3"),
                       ("0", "SEQEND"), ("0", "SEQEND")]),
    ("long-polyline", [("0", "LWPOLYLINE"), ("8", "cam"), ("90", "1100"), ("70", "1")] +
     [p for i in range(1100) for p in (("10", str(i)), ("20", str(i % 3)))]),
    # A NUL byte and bytes that are no UTF-8 in a layer name.
    ("layer-bytes", [("0", "LINE"), ("8", "k\x00al\xc3(\xffem"), ("10", "0"), ("20", "0"),
                     ("11", "1"), ("21", "1")]),
]


def main():
    os.makedirs(OUT, exist_ok=True)
    for name in os.listdir(OUT):
        os.remove(os.path.join(OUT, name))
    files = {}
    for kind, pairs in ENTITIES.items():
        files[f"{kind}-words.dxf"] = words(pairs)
        files[f"{kind}-lines.dxf"] = lines(wrapped(pairs))
    for name, pairs in STRUCTURE.items():
        files[f"{name}-words.dxf"] = words(pairs)
        files[f"{name}-lines.dxf"] = lines(pairs)
    for name, pairs in NUMBER_EDGES:
        files[f"numbers-{name}.dxf"] = words(pairs)
    # A value with a blank puts the words out of step; the lines stay in step.
    files["two-word-value-lines.dxf"] = lines(
        [("0", "SECTION"), ("999", "made by hand")] + ENTITIES["line"] + ENTITIES["circle"])
    files["substitute-mark.dxf"] = words(ENTITIES["line"]) + b"\x1a" + words(ENTITIES["arc"])
    every = [p for pairs in ENTITIES.values() for p in pairs]
    for name, script in SCRIPTS.items():
        files[f"events-{name}.bin"] = lines(wrapped(every)) + b"\n%%\n" + script
    files["events-empty-drawing.bin"] = b"\n%%\n" + SCRIPTS["wheel-in-out"] + SCRIPTS["band"]
    for name, data in files.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()

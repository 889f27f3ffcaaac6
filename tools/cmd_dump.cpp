// skemlin-cli dump: the loaded drawing as one JSON object.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "drawing/Dxf.h"
#include "tools/CliLoad.h"
#include "tools/Command.h"

namespace {

// Both whole and fractional doubles come through here, so a coordinate of 2.0 prints as 2. The
// output does not depend on the locale.
void Number(std::string& out, double v) {
  // JSON has no infinities or NaN: they are written as the strings JavaScript prints.
  if (std::isnan(v)) {
    // The quotes are part of the value: a bare NaN would make the whole document unreadable to a
    // JSON parser.
    out += "\"NaN\"";
    return;
  }
  if (std::isinf(v)) {
    out += v > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    return;
  }
  // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308, so
  // to_chars cannot run out of room and r.ec is not looked at.
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);  // shortest form that reads back exactly
  // to_chars writes no terminating zero; r.ptr is the only mark of where the number ends.
  out.append(buf, r.ptr);
}

void Integer(std::string& out, long long v) { out += std::to_string(v); }

void Text(std::string& out, const std::string& s) {
  static const char kHex[] = "0123456789abcdef";
  out += '"';
  // The loop variable must be unsigned: as a signed char, a byte such as 0xC3 would be negative
  // and c >> 4 would index outside kHex.
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c > 0x7E) {
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
}

// An n of zero gives [] without reading v, so the data() of an empty vector may be passed.
void Array(std::string& out, const double* v, std::int32_t n) {
  out += '[';
  for (std::int32_t i = 0; i < n; ++i) {
    if (i) out += ',';
    Number(out, v[i]);
  }
  out += ']';
}

// "name": prefixed with a comma unless it is the object's first field.
void Key(std::string& out, const char* name, bool first = false) {
  // The name goes out unescaped, so it must hold no quotes, backslashes or control characters.
  // Exactly one key of an object, the one written first, may pass first = true.
  if (!first) out += ',';
  out += '"';
  out += name;
  out += "\":";
}

// One "name":value field; the layer always comes first in a record.
void Field(std::string& out, const char* name, double v) {
  Key(out, name);
  Number(out, v);
}
// The overload is picked by the argument's type. A 64-bit integer would be ambiguous between the
// double, int32 and bool forms, so cast it or use Key with Integer.
void Field(std::string& out, const char* name, std::int32_t v) {
  Key(out, name);
  Integer(out, v);
}
// A string literal given as the value would land here and print true, because pointer to bool is
// preferred over building a std::string. Pass a std::string for text.
void Field(std::string& out, const char* name, bool v) {
  Key(out, name);
  out += v ? "true" : "false";
}
void Field(std::string& out, const char* name, const std::string& v) {
  Key(out, name);
  Text(out, v);
}
// Writes its key without a comma, so it must be the first call for a record. After another field
// the result would read "x1":0"layer":"A", which is not JSON.
void Layer(std::string& out, const std::string& layer) {
  Key(out, "layer", true);
  Text(out, layer);
}
// "space":1 or 2 for a record inside a block definition or in paper space; nothing for a
// drawn one, so a drawing without blocks dumps as before.
void Space(std::string& out, BYTE space) {
  if (space != 0) Field(out, "space", static_cast<std::int32_t>(space));
}
void Doubles(std::string& out, const char* name, const std::vector<double>& v) {
  Key(out, name);
  Array(out, v.data(), static_cast<std::int32_t>(v.size()));
}
// The one count n serves both arrays, so x and y must each hold at least n values.
void Points(std::string& out, const char* nx, const char* ny, const double* x, const double* y,
            std::int32_t n) {
  Key(out, nx);
  Array(out, x, n);
  Key(out, ny);
  Array(out, y, n);
}

// Writes one fixed table as an array, in table order, so a record's place in the JSON array is its
// index in the table. The callback gets that index too, for data kept in a list beside the table.
// An empty table is still written, as [].
template <typename Record, typename Fn>
void Table(std::string& out, const char* name, const Record* table, std::int32_t count, Fn fields) {
  Key(out, name);
  out += '[';
  for (std::int32_t i = 0; i < count; ++i) {
    if (i) out += ',';
    out += '{';
    fields(table[i], i);
    // Space comes after the callback and starts with a comma, so fields must have written at least
    // one key by then.
    Space(out, table[i].space);
    out += '}';
  }
  out += ']';
}

// A list of objects under `name`.
template <typename T, typename Fn>
void List(std::string& out, const char* name, const std::vector<T>& v, Fn fields) {
  // The counterpart of Table for vectors whose items have no space and need no index. The callback
  // must open each object with a first = true key.
  Key(out, name);
  out += '[';
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (i) out += ',';
    out += '{';
    fields(v[i]);
    out += '}';
  }
  out += ']';
}

// An edge has one of three shapes, told apart by the type number written first: a spline has its
// own keys and no end points, a line stops after its end points, and all other types add the arc
// fields.
void Edge(std::string& out, const CHatchEdge& e) {
  Key(out, "type", true);
  Integer(out, e.type);
  if (e.type == CHatchEdge::kSpline) {
    Field(out, "degree", e.degree);
    Field(out, "rational", e.rational);
    Field(out, "periodic", e.periodic);
    // The spline's arrays are written even when empty, so a reader sees [] and not a missing key.
    Doubles(out, "knots", e.knots);
    Doubles(out, "ctrlX", e.ctrlX);
    Doubles(out, "ctrlY", e.ctrlY);
    Doubles(out, "weights", e.weights);
    Doubles(out, "fitX", e.fitX);
    Doubles(out, "fitY", e.fitY);
    return;
  }
  Field(out, "x0", e.x0);
  Field(out, "y0", e.y0);
  Field(out, "x1", e.x1);
  Field(out, "y1", e.y1);
  if (e.type == CHatchEdge::kLine) return;
  Field(out, "r", e.r);
  Field(out, "a0", e.a0);
  Field(out, "a1", e.a1);
  Field(out, "ccw", e.ccw);
}

// A boundary path is either one polyline or a list of edges, never both in the output; isPolyline
// tells a reader which keys follow.
void Path(std::string& out, const CHatchPath& p) {
  Key(out, "flags", true);
  Integer(out, p.flags);
  Field(out, "isPolyline", p.isPolyline);
  if (p.isPolyline) {
    Field(out, "closed", p.closed);
    Doubles(out, "vx", p.vx);
    Doubles(out, "vy", p.vy);
    Doubles(out, "bulges", p.bulges);
    return;
  }
  List(out, "edges", p.edges, [&](const CHatchEdge& e) { Edge(out, e); });
}

// A definition's records, per table that has any: "lines":[first,end].
void Ranges(std::string& out, const CBlockDef& b) {
  // The names are matched by position: kNames[t] must name the table that first[t] and end[t]
  // index. When kTableCount grows, a name must be added here in the same place, or the slot stays
  // a null pointer and still compiles.
  static const char* const kNames[kTableCount] = {
      "lines",       "arcs",    "circles", "polylines", "splines", "ellipses", "points",
      "polylines2d", "inserts", "texts",   "hatches",   "solids",  "leaders"};
  Key(out, "ranges");
  out += '{';
  // The flag follows what has been written, not t, since the leading tables may be skipped. A
  // block with no lines and arcs 2 to 5 gives {"arcs":[2,5]} with no stray comma.
  bool first = true;
  for (int t = 0; t < kTableCount; ++t) {
    // The end is exclusive: first 2 and end 5 mean records 2, 3 and 4, and equal values mean none.
    // The numbers index the arrays of this same dump.
    if (b.end[t] <= b.first[t]) continue;
    Key(out, kNames[t], first);
    first = false;
    out += '[';
    Integer(out, b.first[t]);
    out += ',';
    Integer(out, b.end[t]);
    out += ']';
  }
  out += '}';
}

// "bulges":[..] for a record with a bend, nothing for a straight one.
void Bulges(std::string& out, const std::vector<CBulges>& side, std::int32_t i) {
  // The side list runs parallel to the polyline table but may be shorter; a record past its end
  // counts as straight.
  if (static_cast<std::size_t>(i) >= side.size()) return;
  const CBulges& b = side[static_cast<std::size_t>(i)];
  bool bent = false;
  // One bent segment brings out the whole list, zeros included, so that entries keep their places:
  // {0, 0.5, 0} is written in full, while {0, 0, 0} writes nothing.
  for (double v : b) bent = bent || v != 0.0;
  if (!bent) return;
  Key(out, "bulges");
  Array(out, b.data(), static_cast<std::int32_t>(b.size()));
}

// Adds the control data of spline i, found by index as in Bulges. A spline with no entry, or with
// an entry without control points, gets none of these keys.
void Control(std::string& out, const std::vector<CSplineControl>& side, std::int32_t i) {
  if (static_cast<std::size_t>(i) >= side.size()) return;
  const CSplineControl& c = side[static_cast<std::size_t>(i)];
  if (c.ctrlX.empty()) return;
  Field(out, "degree", c.degree);
  Field(out, "flags", c.flags);
  if (c.overFit) Field(out, "overFit", 1);
  Key(out, "knots");
  Array(out, c.knots.data(), static_cast<std::int32_t>(c.knots.size()));
  Key(out, "weights");
  Array(out, c.weights.data(), static_cast<std::int32_t>(c.weights.size()));
  Key(out, "control");
  out += '[';
  for (std::size_t k = 0; k < c.ctrlX.size(); ++k) {
    if (k) out += ',';
    out += '[';
    Number(out, c.ctrlX[k]);
    out += ',';
    // The pairs follow ctrlX, and a missing ctrlY entry becomes 0: ctrlX {1, 2} with ctrlY {5}
    // gives [[1,5],[2,0]].
    Number(out, k < c.ctrlY.size() ? c.ctrlY[k] : 0.0);
    out += ']';
  }
  out += ']';
}

// Returns 0 when the JSON was written, 1 when writing failed, 2 for bad arguments, and the code
// from CliLoad when the load did not succeed.
int Dump(const std::vector<std::string>& args) {
  std::string path;
  DxfPairing pairing = DxfPairing::Auto;  // as the viewer reads
  CDxfKinds kinds = CDxfKinds::All();
  for (const std::string& a : args) {
    if (ParseReadOption(a, &pairing)) continue;
    // A fresh string for each argument: ParseKindsOption returns false both for an argument that
    // is not its own and for a bad value, and only the text in error tells the two apart.
    std::string error;
    if (ParseKindsOption(a, &kinds, &error)) continue;
    if (!error.empty()) {
      std::fprintf(stderr, "skemlin-cli: dump: %s\n", error.c_str());
      return 2;
    }
    // Reached only by arguments that neither parser took, so anything left with two dashes is
    // unknown. A second path is refused too, and does not replace the first.
    if (a.starts_with("--") || !path.empty()) {
      std::fprintf(stderr, "skemlin-cli: dump: unexpected argument '%s'\n", a.c_str());
      return 2;
    }
    path = a;
  }
  if (path.empty()) {
    std::fprintf(stderr, "skemlin-cli: dump: no FILE given\n");
    return 2;
  }
  // The load must come before any use of theDrawing below, which is where its result is read from.
  if (int rc = CliLoad(path, pairing, kinds); rc != kCliLoadOk) return rc;

  const CDxf& d = theDrawing;
  // The whole document is built in memory and written in one go at the end, so stdout gets nothing
  // when the arguments or the load fail. The string grows with the drawing.
  std::string out;
  out += '{';
  // This is the one key of the outer object without a comma; everything after it, tables included,
  // relies on coming second or later.
  Key(out, "opened", true);
  Integer(out, d.opened);
  Table(out, "lines", d.lines, d.lineCount, [&](const CLine& r, std::int32_t) {
    Layer(out, r.layer);
    Field(out, "x1", r.x1);
    Field(out, "y1", r.y1);
    Field(out, "x2", r.x2);
    Field(out, "y2", r.y2);
  });
  Table(out, "polylines", d.polylines, d.polylineCount, [&](const CPolyLine& r, std::int32_t i) {
    Layer(out, r.layer);
    Field(out, "vertexCount", r.vertexCount);
    Field(out, "flags", r.flags);
    Points(out, "vx", "vy", r.vx, r.vy, r.vertexCount);
    // The index is the record's row in d.polylines. The 2D polylines have a bulge list of their
    // own, and the two must not be swapped.
    Bulges(out, d.polylineBulges, i);
  });
  Table(out, "arcs", d.arcs, d.arcCount, [&](const CArc& r, std::int32_t) {
    Layer(out, r.layer);
    Field(out, "cx", r.cx);
    Field(out, "cy", r.cy);
    Field(out, "radius", r.radius);
    Field(out, "startAngle", r.startAngle);
    Field(out, "endAngle", r.endAngle);
  });
  Table(out, "circles", d.circles, d.circleCount, [&](const CCircle& r, std::int32_t) {
    Layer(out, r.layer);
    Field(out, "cx", r.cx);
    Field(out, "cy", r.cy);
    Field(out, "radius", r.radius);
  });
  Table(out, "splines", d.splines, d.splineCount, [&](const CSpline& r, std::int32_t i) {
    Layer(out, r.layer);
    Field(out, "fitCount", r.fitCount);
    Points(out, "fitX", "fitY", r.fitX, r.fitY, r.fitCount);
    Control(out, d.splineControls, i);
    // Markers such as this are written only when set, so a missing key means no.
    if (r.helix) Field(out, "helix", 1);
  });
  Table(out, "ellipses", d.ellipses, d.ellipseCount, [&](const CEllipse& r, std::int32_t) {
    Layer(out, r.layer);
    Field(out, "cx", r.cx);
    Field(out, "cy", r.cy);
    Field(out, "majorX", r.majorX);
    Field(out, "majorY", r.majorY);
    Field(out, "ratio", r.ratio);
    Field(out, "startParam", r.startParam);
    Field(out, "endParam", r.endParam);
  });
  Table(out, "polylines2d", d.polylines2d, d.polyline2dCount,
        [&](const CPolyline2D& r, std::int32_t i) {
          Layer(out, r.layer);
          Field(out, "vertexCount", r.vertexCount);
          Field(out, "flags", r.flags);
          Points(out, "vx", "vy", r.vx, r.vy, r.vertexCount);
          Bulges(out, d.polyline2dBulges, i);
          if (r.source) Field(out, "source", static_cast<std::int32_t>(r.source));
        });
  Table(out, "points", d.points, d.pointCount, [&](const CPointEntity& r, std::int32_t) {
    Layer(out, r.layer);
    Field(out, "x", r.x);
    Field(out, "y", r.y);
  });
  Table(out, "inserts", d.inserts, d.insertCount, [&](const CInsert& r, std::int32_t) {
    Layer(out, r.layer);
    Field(out, "kind", static_cast<std::int32_t>(r.kind));
    Field(out, "block", r.block);
    Field(out, "blockIndex", r.blockIndex);
    Field(out, "x", r.x);
    Field(out, "y", r.y);
    Field(out, "sx", r.sx);
    Field(out, "sy", r.sy);
    Field(out, "rotation", r.rotation);
    Field(out, "cols", r.cols);
    Field(out, "rows", r.rows);
    Field(out, "colSpacing", r.colSpacing);
    Field(out, "rowSpacing", r.rowSpacing);
    Field(out, "extrusionZ", r.extrusionZ);
    if (r.IsDimension()) {
      Field(out, "dimType", static_cast<std::int32_t>(r.dimType));
      Field(out, "tx", r.tx);
      Field(out, "ty", r.ty);
    }
    // The same two fields, tx and ty, serve both cases: a dimension prints them under their own
    // names, while an XLINE or RAY prints them as dx and dy, because there they hold a direction.
    if (r.kind == CInsert::kXline || r.kind == CInsert::kRay) {
      Field(out, "dx", r.tx);
      Field(out, "dy", r.ty);
    }
    // A block the load made for the entity from its own data.
    if (r.blockIndex >= 0 && static_cast<std::size_t>(r.blockIndex) < d.blocks.size() &&
        d.blocks[static_cast<std::size_t>(r.blockIndex)].madeAtLoad)
      Field(out, "blockMadeAtLoad", 1);
  });
  Table(out, "texts", d.texts, d.textCount, [&](const CText& r, std::int32_t) {
    Layer(out, r.layer);
    Field(out, "kind", static_cast<std::int32_t>(r.kind));
    Field(out, "text", r.text);
    Field(out, "style", r.style);
    Field(out, "x", r.x);
    Field(out, "y", r.y);
    // Without a second point the keys are left out, so that a reader does not take unset
    // coordinates for real ones.
    if (r.hasSecond) {
      Field(out, "x2", r.x2);
      Field(out, "y2", r.y2);
    }
    Field(out, "height", r.height);
    Field(out, "rotation", r.rotation);
    Field(out, "widthFactor", r.widthFactor);
    Field(out, "oblique", r.oblique);
    // MTEXT is placed by a single attachment number, the other kinds by halign and valign; a
    // record never has both sets.
    if (r.kind == CText::kMText) {
      Field(out, "lineSpacing", r.lineSpacing);
      Field(out, "attachment", r.attachment);
      if (r.columns > 0) {
        Field(out, "columns", r.columns);
        Field(out, "columnWidth", r.columnWidth);
        Field(out, "columnGutter", r.columnGutter);
        Field(out, "columnHeight", r.columnHeight);
      }
    } else {
      Field(out, "halign", r.halign);
      Field(out, "valign", r.valign);
      Field(out, "generation", r.generation);
    }
    if (r.kind == CText::kAttrib || r.kind == CText::kAttdef)
      Field(out, "attribFlags", r.attribFlags);
    if (r.kind == CText::kAttdef) Field(out, "value", r.attdefValue);
    Field(out, "extrusionZ", r.extrusionZ);
  });
  Table(out, "hatches", d.hatches, d.hatchCount, [&](const CHatch& r, std::int32_t) {
    Layer(out, r.layer);
    Field(out, "solid", r.solid);
    Field(out, "pattern", r.pattern);
    Field(out, "style", r.style);
    Field(out, "gradient", r.gradient);
    Field(out, "extrusionZ", r.extrusionZ);
    List(out, "paths", r.paths, [&](const CHatchPath& p) { Path(out, p); });
    // Left out when empty, unlike paths, which is written as [] even for a hatch with no boundary.
    if (!r.patternLines.empty())
      List(out, "patternLines", r.patternLines, [&](const CHatchPatternLine& l) {
        Key(out, "angle", true);
        Number(out, l.angle);
        Field(out, "baseX", l.baseX);
        Field(out, "baseY", l.baseY);
        Field(out, "offsetX", l.offsetX);
        Field(out, "offsetY", l.offsetY);
        Doubles(out, "dashes", l.dashes);
      });
  });
  Table(out, "solids", d.solids, d.solidCount, [&](const CSolid& r, std::int32_t) {
    Layer(out, r.layer);
    Field(out, "kind", static_cast<std::int32_t>(r.kind));
    // All four corners are written even when hasFourth is false, so a reader must check hasFourth
    // before using the last one.
    Points(out, "x", "y", r.x, r.y, 4);
    Field(out, "hasFourth", r.hasFourth);
    Field(out, "extrusionZ", r.extrusionZ);
    if (r.IsFace()) Field(out, "hidden", static_cast<std::int32_t>(r.hidden));
  });
  Table(out, "leaders", d.leaders, d.leaderCount, [&](const CLeader& r, std::int32_t) {
    Layer(out, r.layer);
    // The two coordinate lists are vectors here and each is written at its own length, with no
    // shared count as in Points.
    Doubles(out, "vx", r.vx);
    Doubles(out, "vy", r.vy);
    Field(out, "arrow", r.arrow);
    Field(out, "pathType", r.pathType);
    Field(out, "extrusionZ", r.extrusionZ);
  });
  // The blocks keep their order in d.blocks, which is what an insert's blockIndex counts into:
  // blockIndex 2 is the third object here.
  List(out, "blocks", d.blocks, [&](const CBlockDef& b) {
    Key(out, "name", true);
    Text(out, b.name);
    Field(out, "baseX", b.baseX);
    Field(out, "baseY", b.baseY);
    Field(out, "flags", b.flags);
    Ranges(out, b);
  });
  List(out, "styles", d.styles, [&](const CTextStyle& s) {
    Key(out, "name", true);
    Text(out, s.name);
    Field(out, "font", s.font);
    Field(out, "fixedHeight", s.fixedHeight);
    Field(out, "widthFactor", s.widthFactor);
    Field(out, "oblique", s.oblique);
    Field(out, "generation", s.generation);
  });
  Key(out, "arrowSize");
  Number(out, d.arrowSize);
  out += "}\n";
  // The flush is part of the check: stdout is buffered, so a full disk may show only when the
  // buffer is emptied. Without it the command could return 0 with the output cut short.
  if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "skemlin-cli: dump: cannot write the output\n");
    return 1;
  }
  return 0;
}

}  // namespace

// The keys and kind numbers in this text are typed by hand and not taken from the code above, so a
// field added to or renamed in Dump must be changed here as well.
SKEMLIN_COMMAND("dump",
                "dump FILE [--read=tokens|lines|auto] [--kinds=LIST]\n"
                "      loads FILE as the viewer does and prints the drawing as one JSON object:\n"
                "      {\"opened\":0|1,\"lines\":[..],\"polylines\":[..],\"arcs\":[..],"
                "\"circles\":[..],\"splines\":[..],\n"
                "       \"ellipses\":[..],\"polylines2d\":[..],\"points\":[..],\"inserts\":[..],\n"
                "       \"texts\":[..],\"hatches\":[..],\"solids\":[..],\"leaders\":[..],\n"
                "       \"blocks\":[..],\"styles\":[..],\"arrowSize\":N}\n"
                "      with the records' field names (a long polyline or spline shows as its\n"
                "      pieces); a polyline (of either table) with a bent segment also has\n"
                "      \"bulges\":[..], one per vertex; a spline with control points also has\n"
                "      \"degree\", \"flags\", \"knots\":[..], \"weights\":[..] and\n"
                "      \"control\":[[x,y],..] (and \"overFit\":1 when it is drawn from them\n"
                "      over its fit points); a record inside a block definition has\n"
                "      \"space\":1, one in paper space \"space\":2 (drawn ones none);\n"
                "      inserts: \"kind\" 0 INSERT, 1 DIMENSION (with \"dimType\",\"tx\",\"ty\"),\n"
                "      2 ACAD_TABLE, 3 XLINE, 4 RAY (with \"dx\",\"dy\", the direction), 5 IMAGE,\n"
                "      6 MULTILEADER, 7 ARC_DIMENSION, 8 LARGE_RADIAL_DIMENSION (dimensions with\n"
                "      \"dimType\",\"tx\",\"ty\"), \"block\", \"blockIndex\" (into \"blocks\", -1: missing;\n"
                "      \"blockMadeAtLoad\":1 for a block drawn from the entity's own data: a\n"
                "      dimension without a block, an image's frame, a multileader) and the\n"
                "      placement; texts:\n"
                "      \"kind\" 0 TEXT, 1 MTEXT, 2 ATTRIB, 3 ATTDEF (\"text\" its tag, \"value\"),\n"
                "      \"text\" as written, \"style\", the\n"
                "      placement; hatches: \"solid\", \"pattern\", \"style\", \"gradient\",\n"
                "      \"paths\":[{\"flags\",\n"
                "      \"isPolyline\", then \"closed\",\"vx\",\"vy\",\"bulges\" or \"edges\":\n"
                "      [{\"type\" 1 line, 2 arc, 3 elliptic arc, 4 spline, ..}]}], with a\n"
                "      pattern's \"patternLines\":[{\"angle\",\"baseX\",\"baseY\",\"offsetX\",\n"
                "      \"offsetY\",\"dashes\"}]; solids:\n"
                "      \"kind\" 0 SOLID, 1 TRACE, 2 3DFACE, 3 a face of an old-style mesh (with\n"
                "      \"hidden\", its hidden edges), \"x\",\"y\" the four corners; a HELIX is a\n"
                "      spline with \"helix\":1; an MLINE's records are polylines2d with \"source\"\n"
                "      1 (an element) or 2 (a cap); leaders: \"vx\",\n"
                "      \"vy\", \"arrow\"; blocks: \"name\", \"baseX\", \"baseY\", \"flags\",\n"
                "      \"ranges\":{\"lines\":[first,end],..} (the tables' records between\n"
                "      BLOCK and ENDBLK); styles: \"name\", \"font\", \"fixedHeight\",\n"
                "      \"widthFactor\", \"oblique\", \"generation\"; --kinds as for info;\n"
                "      numbers in shortest round-trip form,\n"
                "      non-finite ones as the strings \"NaN\", \"Infinity\", \"-Infinity\";\n"
                "      layer bytes outside printable ASCII as \\u00XX",
                Dump);

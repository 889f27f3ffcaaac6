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

void Number(std::string& out, double v) {
  // JSON has no infinities or NaN: they are written as the strings JavaScript prints.
  if (std::isnan(v)) {
    out += "\"NaN\"";
    return;
  }
  if (std::isinf(v)) {
    out += v > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    return;
  }
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);  // shortest form that reads back exactly
  out.append(buf, r.ptr);
}

void Integer(std::string& out, long long v) { out += std::to_string(v); }

void Text(std::string& out, const std::string& s) {
  static const char kHex[] = "0123456789abcdef";
  out += '"';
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
void Field(std::string& out, const char* name, std::int32_t v) {
  Key(out, name);
  Integer(out, v);
}
void Layer(std::string& out, const std::string& layer) {
  Key(out, "layer", true);
  Text(out, layer);
}
void Points(std::string& out, const char* nx, const char* ny, const double* x, const double* y,
            std::int32_t n) {
  Key(out, nx);
  Array(out, x, n);
  Key(out, ny);
  Array(out, y, n);
}

template <typename Record, typename Fn>
void Table(std::string& out, const char* name, const Record* table, std::int32_t count, Fn fields) {
  Key(out, name);
  out += '[';
  for (std::int32_t i = 0; i < count; ++i) {
    if (i) out += ',';
    out += '{';
    fields(table[i]);
    out += '}';
  }
  out += ']';
}

int Dump(const std::vector<std::string>& args) {
  std::string path;
  DxfPairing pairing = DxfPairing::Auto;  // as the viewer reads
  for (const std::string& a : args) {
    if (ParseReadOption(a, &pairing)) continue;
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
  if (int rc = CliLoad(path, pairing); rc != kCliLoadOk) return rc;

  const CDxf& d = theDrawing;
  std::string out;
  out += '{';
  Key(out, "opened", true);
  Integer(out, d.opened);
  Table(out, "lines", d.lines, d.lineCount, [&](const CLine& r) {
    Layer(out, r.layer);
    Field(out, "x1", r.x1);
    Field(out, "y1", r.y1);
    Field(out, "x2", r.x2);
    Field(out, "y2", r.y2);
  });
  Table(out, "polylines", d.polylines, d.polylineCount, [&](const CPolyLine& r) {
    Layer(out, r.layer);
    Field(out, "vertexCount", r.vertexCount);
    Field(out, "flags", r.flags);
    Points(out, "vx", "vy", r.vx, r.vy, r.vertexCount);
  });
  Table(out, "arcs", d.arcs, d.arcCount, [&](const CArc& r) {
    Layer(out, r.layer);
    Field(out, "cx", r.cx);
    Field(out, "cy", r.cy);
    Field(out, "radius", r.radius);
    Field(out, "startAngle", r.startAngle);
    Field(out, "endAngle", r.endAngle);
  });
  Table(out, "circles", d.circles, d.circleCount, [&](const CCircle& r) {
    Layer(out, r.layer);
    Field(out, "cx", r.cx);
    Field(out, "cy", r.cy);
    Field(out, "radius", r.radius);
  });
  Table(out, "splines", d.splines, d.splineCount, [&](const CSpline& r) {
    Layer(out, r.layer);
    Field(out, "fitCount", r.fitCount);
    Points(out, "fitX", "fitY", r.fitX, r.fitY, r.fitCount);
  });
  out += "}\n";
  if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "skemlin-cli: dump: cannot write the output\n");
    return 1;
  }
  return 0;
}

}  // namespace

SKEMLIN_COMMAND("dump",
                "dump FILE [--read=tokens|lines|auto]\n"
                "      loads FILE as the viewer does and prints the drawing as one JSON object:\n"
                "      {\"opened\":0|1,\"lines\":[..],\"polylines\":[..],\"arcs\":[..],"
                "\"circles\":[..],\"splines\":[..]}\n"
                "      with the records' field names; numbers in shortest round-trip form,\n"
                "      non-finite ones as the strings \"NaN\", \"Infinity\", \"-Infinity\";\n"
                "      layer bytes outside printable ASCII as \\u00XX",
                Dump);

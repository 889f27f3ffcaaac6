/*
 * Builds a synthetic DXF drawing in memory and can save any text to a temporary file. GenerateDxf
 * lists the wanted entity kinds, shuffles the list, then sends the header, the layer table and the
 * entities through one CGenWriter into one string. The shuffle, layers and geometry draw from a
 * single CGenRandom, so adding or moving one draw changes what follows it for the same seed.
 */
#include "gen_dxf.h"

#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const char* const kLayers[] = {"kalem",  "pim",    "delgi1", "delgi2",
                               "delgi3", "freze1", "freze2", "0"};
// Must not exceed the number of names in kLayers, which the layer table and each entity's layer
// pick index with it.
constexpr int kLayerCount = 8;

// A small deterministic generator, so a seed gives the same drawing on every library.
class CGenRandom {
 public:
  explicit CGenRandom(unsigned seed) : m_state(0x9E3779B97F4A7C15ull ^ seed) {}
  std::uint64_t Next() {
    // Only the stored counter moves on; the mixing works on a copy, so a result depends on the
    // seed and the number of calls before it.
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53: the result can
  // be 0 but never 1.
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  // n must be above zero, since it is the divisor.
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

 private:
  std::uint64_t m_state;
};

class CGenWriter {
 public:
  explicit CGenWriter(std::string& out) : m_out(out) {}

  // Group codes right-aligned in three columns, as AutoCAD and most libraries write them.
  void Code(int code) {
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, code);
    // Code 0 gets two blanks, 10 gets one, 100 none.
    for (std::ptrdiff_t pad = 3 - (r.ptr - buf); pad > 0; --pad) m_out += ' ';
    m_out.append(buf, r.ptr);
    m_out += '\n';
  }
  void Text(int code, const char* value) {
    Code(code);
    m_out += value;
    m_out += '\n';
  }
  void Int(int code, long long value) {
    Code(code);
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    m_out.append(buf, r.ptr);
    m_out += '\n';
  }
  void Real(int code, double value) {
    Code(code);
    char buf[64];
    // to_chars ignores the locale, so the decimal separator stays a point: 12.5 becomes 12.500000.
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 6);
    m_out.append(buf, r.ptr);
    m_out += '\n';
  }
  void Handle(int code, unsigned value) {
    Code(code);
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value, 16);
    for (char* p = buf; p < r.ptr; ++p)
      if (*p >= 'a' && *p <= 'f') *p = static_cast<char>(*p - 'a' + 'A');
    m_out.append(buf, r.ptr);
    m_out += '\n';
  }
  void Point(int code, double x, double y) {
    Real(code, x);
    Real(code + 10, y);
    Real(code + 20, 0.0);
  }

 private:
  std::string& m_out;
};

enum class GenKind : unsigned char { Line, Arc, Circle, Polyline, Spline };

}  // namespace

std::string GenerateDxf(const DxfGenOptions& o) {
  CGenRandom rnd(o.seed);
  const double ext = o.extent;
  const int nVertMax = o.verticesPerPolyline < 0 ? 0 : o.verticesPerPolyline;
  const int nFitMax = o.fitPointsPerSpline < 0 ? 0 : o.fitPointsPerSpline;

  std::vector<GenKind> order;
  auto add = [&order](int n, GenKind k) {
    for (int i = 0; i < n; ++i) order.push_back(k);
  };
  add(o.lines, GenKind::Line);
  add(o.arcs, GenKind::Arc);
  add(o.circles, GenKind::Circle);
  add(o.polylines, GenKind::Polyline);
  add(o.splines, GenKind::Spline);
  // Fisher-Yates from the back: each slot swaps with itself or an earlier one, so three entities
  // take two draws and a single one takes none.
  for (std::size_t i = order.size(); i > 1; --i)
    std::swap(order[i - 1], order[static_cast<std::size_t>(rnd.Next() % i)]);

  // Rough size so the string grows once or twice, not per entity.
  std::string out;
  // 100 polylines of up to 24 vertices reserve 2048 + 20000 + 76800 = 98848 bytes.
  out.reserve(2048 + order.size() * 200 + static_cast<std::size_t>(o.polylines) * nVertMax * 32 +
              static_cast<std::size_t>(o.splines) * nFitMax * 110);
  CGenWriter w(out);

  w.Text(0, "SECTION");
  w.Text(2, "HEADER");
  w.Text(9, "$ACADVER");
  w.Text(1, "AC1015");
  w.Text(9, "$DWGCODEPAGE");
  w.Text(3, "ANSI_1252");
  w.Text(9, "$INSBASE");
  w.Point(10, 0.0, 0.0);
  w.Text(9, "$EXTMIN");
  w.Point(10, 0.0, 0.0);
  w.Text(9, "$EXTMAX");
  w.Point(10, ext, ext);
  w.Text(9, "$LIMMIN");
  w.Real(10, 0.0);
  w.Real(20, 0.0);
  w.Text(9, "$LIMMAX");
  w.Real(10, ext);
  w.Real(20, ext);
  w.Text(9, "$INSUNITS");
  w.Int(70, 4);
  w.Text(9, "$HANDSEED");
  // Stays above every entity handle: those count up from 0x100, so ten entities end at 0x109 while
  // the seed is 0x10000A.
  w.Handle(5, 0x100000u + static_cast<unsigned>(order.size()));
  w.Text(0, "ENDSEC");

  w.Text(0, "SECTION");
  w.Text(2, "TABLES");
  w.Text(0, "TABLE");
  w.Text(2, "LAYER");
  w.Handle(5, 2);
  w.Handle(330, 0);
  w.Text(100, "AcDbSymbolTable");
  w.Int(70, kLayerCount);
  static const int kColours[kLayerCount] = {7, 1, 2, 3, 4, 5, 6, 7};
  for (int i = 0; i < kLayerCount; ++i) {
    w.Text(0, "LAYER");
    w.Handle(5, 0x10u + static_cast<unsigned>(i));
    w.Handle(330, 2);
    w.Text(100, "AcDbSymbolTableRecord");
    w.Text(100, "AcDbLayerTableRecord");
    w.Text(2, kLayers[i]);
    w.Int(70, 0);
    w.Int(62, kColours[i]);
    w.Text(6, "CONTINUOUS");
    w.Int(370, -3);
    w.Handle(390, 0xF);
  }
  w.Text(0, "ENDTAB");
  w.Text(0, "ENDSEC");

  w.Text(0, "SECTION");
  w.Text(2, "ENTITIES");
  unsigned handle = 0x100;
  // Draws the layer before the caller draws any geometry, and uses up one handle per entity.
  auto head = [&](const char* kind, const char* subclass) {
    w.Text(0, kind);
    w.Handle(5, handle++);
    w.Handle(330, 0x1F);
    w.Text(100, "AcDbEntity");
    w.Text(8, kLayers[rnd.Below(kLayerCount)]);
    w.Text(100, subclass);
  };
  for (GenKind k : order) {
    switch (k) {
      case GenKind::Line:
        head("LINE", "AcDbLine");
        if (o.lineLength > 0) {
          const double x = rnd.Unit() * ext, y = rnd.Unit() * ext;
          w.Point(10, x, y);
          // With an extent of 1000 and lineLength 0.1 the end lies within 100 units of the start
          // on each axis.
          w.Point(11, x + (rnd.Unit() - 0.5) * 2 * ext * o.lineLength,
                  y + (rnd.Unit() - 0.5) * 2 * ext * o.lineLength);
        } else {
          w.Point(10, rnd.Unit() * ext, rnd.Unit() * ext);
          w.Point(11, rnd.Unit() * ext, rnd.Unit() * ext);
        }
        break;
      case GenKind::Arc:
        head("ARC", "AcDbCircle");
        w.Point(10, rnd.Unit() * ext, rnd.Unit() * ext);
        w.Real(40, 1.0 + rnd.Unit() * ext * 0.05);
        w.Text(100, "AcDbArc");
        w.Real(50, rnd.Unit() * 360.0);
        w.Real(51, rnd.Unit() * 360.0);
        break;
      case GenKind::Circle:
        head("CIRCLE", "AcDbCircle");
        w.Point(10, rnd.Unit() * ext, rnd.Unit() * ext);
        w.Real(40, 1.0 + rnd.Unit() * ext * 0.05);
        break;
      case GenKind::Polyline: {
        head("LWPOLYLINE", "AcDbPolyline");
        // The + 1 makes the maximum reachable: 4 and 24 give 4 + Below(21), so 4 to 24. A minimum
        // of zero, or one not below the maximum, gives the maximum and takes no draw.
        const int nVert =
            o.minVerticesPerPolyline > 0 && o.minVerticesPerPolyline < nVertMax
                ? o.minVerticesPerPolyline +
                      static_cast<int>(rnd.Below(nVertMax - o.minVerticesPerPolyline + 1))
                : nVertMax;
        w.Int(90, nVert);
        w.Int(70, rnd.Below(2));
        w.Real(43, 0.0);
        double x = rnd.Unit() * ext, y = rnd.Unit() * ext;
        for (int i = 0; i < nVert; ++i) {
          w.Real(10, x);
          w.Real(20, y);
          x += (rnd.Unit() - 0.5) * ext * 0.02;
          y += (rnd.Unit() - 0.5) * ext * 0.02;
        }
        break;
      }
      case GenKind::Spline: {
        head("SPLINE", "AcDbSpline");
        const int nFit =
            o.minFitPointsPerSpline > 0 && o.minFitPointsPerSpline < nFitMax
                ? o.minFitPointsPerSpline +
                      static_cast<int>(rnd.Below(nFitMax - o.minFitPointsPerSpline + 1))
                : nFitMax;
        w.Real(210, 0.0);
        w.Real(220, 0.0);
        w.Real(230, 1.0);
        w.Int(70, 8);
        w.Int(71, 3);
        // A cubic needs as many knots as control points plus four: 8 fit points give 10 control
        // points and 14 knots.
        const int nCtrl = nFit + 2;
        w.Int(72, nCtrl + 4);
        w.Int(73, nCtrl);
        w.Int(74, nFit);
        // Written as text because Real keeps six decimals and would turn these into 0.000000.
        w.Text(42, "0.0000000001");
        w.Text(43, "0.0000000001");
        w.Text(44, "0.0000000001");
        for (int i = 0; i < nCtrl + 4; ++i) {
          // Four equal knots at each end clamp the curve to its end control points. For 10 control
          // points: four 0s, then 1 to 6, then four 7s.
          int knot = i < 4 ? 0 : (i >= nCtrl ? nCtrl - 3 : i - 3);
          w.Real(40, knot);
        }
        double x = rnd.Unit() * ext, y = rnd.Unit() * ext;
        std::vector<double> fx(static_cast<std::size_t>(nFit)), fy(fx.size());
        for (int i = 0; i < nFit; ++i) {
          fx[i] = x;
          fy[i] = y;
          x += rnd.Unit() * ext * 0.02;
          y += (rnd.Unit() - 0.5) * ext * 0.02;
        }
        // Control points near the fit points, as a writer would derive them.
        for (int i = 0; i < nCtrl; ++i) {
          // The first and last fit points serve twice: with 8 of them, control points 0 and 1 use
          // fit point 0, and 8 and 9 use fit point 7.
          int j = i == 0 ? 0 : (i - 1 < nFit ? i - 1 : nFit - 1);
          // Without fit points the arrays are empty and j may be -1, so neither is indexed.
          double cx = nFit ? fx[j] : 0.0, cy = nFit ? fy[j] : 0.0;
          w.Point(10, cx, cy + (i % 2 ? 0.5 : -0.5));
        }
        for (int i = 0; i < nFit; ++i) w.Point(11, fx[i], fy[i]);
        break;
      }
    }
  }
  w.Text(0, "ENDSEC");
  w.Text(0, "EOF");
  return out;
}

std::string WriteTempDxf(const std::string& text) {
  const char* dir = std::getenv("TMPDIR");
  std::string path = (dir && *dir ? std::string(dir) : std::string("/tmp")) + "/skemlin-XXXXXX.dxf";
  // mkstemps overwrites the six X in place, hence the writable buffer; 4 is the length of ".dxf",
  // which it leaves alone.
  int fd = mkstemps(path.data(), 4);
  if (fd < 0) return std::string();
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t n = write(fd, p, left);
    // A short write just continues with the rest; on an error the partial file is removed, so the
    // caller gets no path to it.
    if (n <= 0) {
      close(fd);
      unlink(path.c_str());
      return std::string();
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  close(fd);
  return path;
}

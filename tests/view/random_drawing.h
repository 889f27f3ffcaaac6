#pragma once
// Random drawings and view states for the tests that compare a narrowed or retained
// path with the plain one: records of the five kinds clustered so that pick squares and
// tiles overlap, with a few at the limits (beyond 32-bit hundredths, not finite).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "drawing/Dxf.h"
#include "view_test_support.h"

namespace viewtest {

class CRandomDrawing {
 public:
  explicit CRandomDrawing(std::uint32_t seed) : rng(seed) {}

  std::mt19937_64 rng;

  double Uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng);
  }
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  bool Chance(double p) { return Uniform(0, 1) < p; }

  // A coordinate in drawing units: mostly inside a square of `extent`, some exactly on
  // shared spots, a few far out or not finite.
  double Coord(double extent) {
    const int r = Int(0, 999);
    if (r < 6) return std::numeric_limits<double>::quiet_NaN();
    if (r < 10) return (r % 2 ? 1 : -1) * std::numeric_limits<double>::infinity();
    if (r < 20) return (r % 2 ? 1 : -1) * Uniform(2.1e7, 2.2e7);  // 32-bit hundredths
    if (r < 26) return (r % 2 ? 1 : -1) * Uniform(1e12, 1e300);
    if (r < 40) return 0.0;
    if (r < 60) return static_cast<double>(Int(-5, 5));
    if (r < 75) return Uniform(-0.02, 0.02);  // within a hundredth or two of the origin
    return Uniform(-extent, extent);
  }

  // Fresh tables with random records; layers from the paint's table and others. With
  // `further`, also ellipses, old-style polylines and points, bulges on some polylines
  // and control points on some splines.
  void Fill(int lines, int polylines, int arcs, int circles, int splines, double extent,
            bool further = true) {
    static const char* kLayers[] = {"0",      "kalem",  "pim",    "delgi1", "delgi2",
                                    "delgi3", "freze1", "freze2", "other"};
    const int ellipses = further ? Int(0, 40) : 0, polylines2d = further ? Int(0, 40) : 0;
    const int points = further ? Int(0, 60) : 0;
    MakeTables(lines, polylines, arcs, circles, splines, ellipses, polylines2d, points);
    CDxf& d = theDrawing;
    auto layer = [&] { return std::string(kLayers[Int(0, 8)]); };
    for (int i = 0; i < d.lineCount; ++i) {
      CLine& l = d.lines[i];
      l.x1 = Coord(extent);
      l.y1 = Coord(extent);
      // Mostly short segments near their start, some long ones across everything.
      const double len = Chance(0.8) ? extent / 20 : extent * 2;
      l.x2 = Chance(0.9) ? l.x1 + Uniform(-len, len) : Coord(extent);
      l.y2 = Chance(0.9) ? l.y1 + Uniform(-len, len) : Coord(extent);
      l.layer = layer();
    }
    for (int i = 0; i < d.polylineCount; ++i) {
      CPolyLine& p = d.polylines[i];
      p.vertexCount = Chance(0.05) ? Int(0, 1) : Int(2, 12);
      double x = Coord(extent), y = Coord(extent);
      for (int j = 0; j < p.vertexCount; ++j) {
        p.vx[j] = x;
        p.vy[j] = y;
        x = Chance(0.97) ? x + Uniform(-extent / 15, extent / 15) : Coord(extent);
        y = Chance(0.97) ? y + Uniform(-extent / 15, extent / 15) : Coord(extent);
      }
      p.flags = Int(0, 3) == 0 ? 1 : Int(0, 1) * 128;
      p.layer = layer();
    }
    for (int i = 0; i < d.arcCount; ++i) {
      CArc& a = d.arcs[i];
      a.cx = Coord(extent);
      a.cy = Coord(extent);
      a.radius = Chance(0.9) ? Uniform(0, extent / 10) : std::fabs(Coord(extent));
      a.startAngle = Chance(0.2) ? 90.0 * Int(-4, 4) : Uniform(-720, 720);
      a.endAngle = Chance(0.2) ? a.startAngle : Uniform(-720, 720);
      a.layer = layer();
    }
    for (int i = 0; i < d.circleCount; ++i) {
      CCircle& c = d.circles[i];
      c.cx = Coord(extent);
      c.cy = Coord(extent);
      c.radius = Chance(0.9) ? Uniform(0, extent / 10) : std::fabs(Coord(extent));
      c.layer = layer();
    }
    for (int i = 0; i < d.splineCount; ++i) {
      CSpline& s = d.splines[i];
      s.fitCount = Chance(0.05) ? Int(0, 1) : Int(2, 8);
      double x = Uniform(-extent, extent), y = Uniform(-extent, extent);
      for (int j = 0; j < s.fitCount; ++j) {
        s.fitX[j] = x;
        s.fitY[j] = y;
        x += Uniform(-extent / 15, extent / 15);
        y += Uniform(-extent / 15, extent / 15);
      }
      s.layer = layer();
    }
    for (int i = 0; i < d.ellipseCount; ++i) {
      CEllipse& e = d.ellipses[i];
      e.cx = Coord(extent);
      e.cy = Coord(extent);
      e.majorX = Uniform(-extent / 10, extent / 10);
      e.majorY = Uniform(-extent / 10, extent / 10);
      e.ratio = Uniform(0.05, 1.0);
      e.startParam = Chance(0.5) ? 0.0 : Uniform(0, 6.3);
      e.endParam = Chance(0.5) ? 6.283185307179586 : Uniform(0, 6.3);
      e.layer = layer();
    }
    for (int i = 0; i < d.polyline2dCount; ++i) {
      CPolyline2D& p = d.polylines2d[i];
      p.vertexCount = Int(1, 8);
      double x = Coord(extent), y = Coord(extent);
      for (int j = 0; j < p.vertexCount; ++j) {
        p.vx[j] = x;
        p.vy[j] = y;
        x += Uniform(-extent / 15, extent / 15);
        y += Uniform(-extent / 15, extent / 15);
      }
      p.flags = Int(0, 1);
      p.layer = layer();
    }
    for (int i = 0; i < d.pointCount; ++i) {
      d.points[i].x = Coord(extent);
      d.points[i].y = Coord(extent);
      d.points[i].layer = layer();
    }
    if (further && d.polylineCount > 0 && Chance(0.6)) {
      d.polylineBulges.resize(static_cast<std::size_t>(d.polylineCount));
      for (int i = 0; i < d.polylineCount; ++i)
        if (Chance(0.3))
          for (int j = 0; j < d.polylines[i].vertexCount; ++j)
            d.polylineBulges[i].push_back(Chance(0.5) ? 0.0 : Uniform(-2, 2));
    }
    if (further && d.splineCount > 0 && Chance(0.6)) {
      d.splineControls.resize(static_cast<std::size_t>(d.splineCount));
      for (int i = 0; i < d.splineCount; ++i) {
        if (!Chance(0.3)) continue;
        CSpline& sp = d.splines[i];
        sp.fitCount = Int(0, 1);  // drawn from its control points
        CSplineControl& c = d.splineControls[i];
        c.degree = Int(1, 3);
        const int n = Int(c.degree + 1, 7);
        double x = Uniform(-extent, extent), y = Uniform(-extent, extent);
        for (int j = 0; j < n; ++j) {
          c.ctrlX.push_back(x);
          c.ctrlY.push_back(y);
          x += Uniform(-extent / 10, extent / 10);
          y += Uniform(-extent / 10, extent / 10);
        }
      }
    }
    if (further && Chance(0.75)) AddReferences(extent);
    theDrawing.fitted = 1;
  }

  // Blocks made of the last records of the line, arc, circle, ellipse and polyline tables,
  // nested in each other (sometimes in a cycle), and references to them: arrays, uneven
  // and negative scales, mirrors, dimensions, missing blocks, every layer; a few texts,
  // solids and leaders at the top level and in blocks.
  void AddReferences(double extent) {
    static const char* kLayers[] = {"0", "0", "kalem", "pim", "delgi1", "freze2", "other"};
    auto layer = [&] { return std::string(kLayers[Int(0, 6)]); };
    CDxf& d = theDrawing;
    const int blocks = Int(1, 4);
    const int nested = blocks - 1 + (Chance(0.2) ? 1 : 0);  // the last one closes a cycle
    const int top = Int(0, 40);
    MakeReferenceTables(nested + top, Int(0, 6), Int(0, 3), Int(0, 6), Int(0, 4));
    d.blocks.assign(static_cast<std::size_t>(blocks), CBlockDef{});
    auto split = [&](DxfTableId t, std::int32_t n, auto* table) {
      const std::int32_t per = std::min(n / (2 * blocks), 6);
      for (int b = 0; b < blocks; ++b) {
        d.blocks[b].first[t] = n - (blocks - b) * per;
        d.blocks[b].end[t] = n - (blocks - b - 1) * per;
        for (std::int32_t i = d.blocks[b].first[t]; i < d.blocks[b].end[t]; ++i) {
          table[i].space = 1;
          if (Chance(0.5)) table[i].layer = "0";
        }
      }
    };
    split(kTableLines, d.lineCount, d.lines);
    split(kTableArcs, d.arcCount, d.arcs);
    split(kTableCircles, d.circleCount, d.circles);
    split(kTableEllipses, d.ellipseCount, d.ellipses);
    split(kTablePolylines, d.polylineCount, d.polylines);
    split(kTableTexts, d.textCount, d.texts);
    split(kTableSolids, d.solidCount, d.solids);
    split(kTableHatches, d.hatchCount, d.hatches);
    for (int b = 0; b < blocks; ++b) {
      d.blocks[b].name = "B" + std::to_string(b);
      d.blocks[b].baseX = Chance(0.5) ? 0.0 : Uniform(-extent / 10, extent / 10);
      d.blocks[b].baseY = Chance(0.5) ? 0.0 : Uniform(-extent / 10, extent / 10);
      // Block b holds nested reference b - 1 (to block b - 1); the extra one, in block
      // 0, refers to the last block.
      d.blocks[b].first[kTableInserts] = b == 0 ? (nested == blocks ? blocks - 1 : 0) : b - 1;
      d.blocks[b].end[kTableInserts] = b == 0 ? (nested == blocks ? blocks : 0) : b;
    }
    for (int i = 0; i < d.insertCount; ++i) {
      CInsert& r = d.inserts[i];
      const bool inBlock = i < nested;
      r.space = inBlock ? 1 : (Chance(0.05) ? 2 : 0);
      r.blockIndex = inBlock ? (i == blocks - 1 ? blocks - 1 : i) : Int(-1, blocks - 1);
      r.block = r.blockIndex >= 0 ? d.blocks[r.blockIndex].name : "MISSING";
      r.x = Coord(extent);
      r.y = Coord(extent);
      if (!inBlock && Chance(0.1)) r.x = Uniform(-extent, extent);  // mostly in view
      r.sx = Chance(0.5) ? 1.0 : Uniform(-3, 3);
      r.sy = Chance(0.5) ? r.sx : Uniform(-3, 3);
      r.rotation = Chance(0.4) ? 0.0 : Uniform(-400, 400);
      r.cols = Chance(0.7) ? 1 : Int(0, 3);
      r.rows = Chance(0.7) ? 1 : Int(0, 3);
      r.colSpacing = Uniform(-extent / 5, extent / 5);
      r.rowSpacing = Uniform(-extent / 5, extent / 5);
      r.extrusionZ = Chance(0.3) ? -1.0 : 1.0;
      // One draw, as Chance takes it: a tenth dimensions, and at the top level some
      // tables, XLINEs and RAYs (their direction tx, ty) among the references.
      const double kind = Uniform(0, 1);
      r.kind = kind < 0.1                ? CInsert::kDimension
               : inBlock || kind >= 0.18 ? CInsert::kReference
               : kind < 0.13             ? CInsert::kXline
               : kind < 0.16             ? CInsert::kRay
                                         : CInsert::kTable;
      r.tx = Coord(extent);
      r.ty = Coord(extent);
      r.layer = layer();
    }
    static const char* kTexts[] = {"M8", "A-A", "%%c12", "R2.5\\PH7", "", "x"};
    for (int i = 0; i < d.textCount; ++i) {
      CText& t = d.texts[i];
      t.text = kTexts[Int(0, 5)];
      t.kind = Chance(0.3) ? CText::kMText : CText::kText;
      t.x = Coord(extent);
      t.y = Coord(extent);
      t.height = Chance(0.2) ? 0.0 : Uniform(0.5, extent / 10);
      t.rotation = Chance(0.5) ? 0.0 : Uniform(-360, 360);
      t.extrusionZ = Chance(0.2) ? -1.0 : 1.0;
      t.layer = layer();
      // Every fifth TEXT an ATTDEF (its tag shown), every seventh MTEXT with caret codes.
      if (t.kind == CText::kText && i % 5 == 4) t.kind = CText::kAttdef;
      if (t.kind == CText::kMText && i % 7 == 6) t.text += "^Jx^Iy^ z";
    }
    for (int i = 0; i < d.hatchCount; ++i) {
      CHatchPath path;
      path.isPolyline = true;
      double x = Coord(extent), y = Coord(extent);
      for (int k = Int(1, 5); k > 0; --k) {
        path.vx.push_back(x);
        path.vy.push_back(y);
        path.bulges.push_back(Chance(0.5) ? 0.0 : Uniform(-1, 1));
        x += Uniform(-extent / 10, extent / 10);
        y += Uniform(-extent / 10, extent / 10);
      }
      d.hatches[i].paths.push_back(path);
      d.hatches[i].layer = layer();
      // Fills by the hatch's number, so the random values stay those of the outlines:
      // solid in each style, or pattern lines (some dashed, some dense), or none.
      CHatch& h = d.hatches[i];
      h.style = i % 3;
      h.solid = i % 4 == 0;
      if (i % 4 == 1 || i % 4 == 2) {
        const double step = extent / (i % 4 == 1 ? 40.0 : 4000.0);
        h.patternLines.push_back({45.0 + 10.0 * i, 0.0, 0.0, -step, step, {}});
        if (i % 8 == 1)
          h.patternLines.push_back({0.0, 0.5, 0.0, 0.0, 2 * step, {step, -step, 0.0, -step}});
      }
    }
    for (int i = 0; i < d.solidCount; ++i) {
      for (int k = 0; k < 4; ++k) {
        d.solids[i].x[k] = Coord(extent);
        d.solids[i].y[k] = Coord(extent);
        d.solids[i].layer = layer();
      }
      // Every third a face, its hidden edges by its index (no draw more, so the stream of
      // numbers stays that of the drawings before faces).
      if (i % 3 == 2) {
        d.solids[i].kind = (i / 3) % 2 ? CSolid::k3dFace : CSolid::kMeshFace;
        d.solids[i].hidden = static_cast<BYTE>((i / 3) % 16);
      }
    }
    for (int i = 0; i < d.leaderCount; ++i)
      for (int k = Int(0, 4); k > 0; --k) {
        d.leaders[i].vx.push_back(Coord(extent));
        d.leaders[i].vy.push_back(Coord(extent));
        d.leaders[i].layer = layer();
      }
  }

  // Tables of filled kinds in place of the further ones: hatches of up to 12 vertices
  // (solid in each style, islands, pattern lines sparse, dashed and dense), solids,
  // texts and leaders with arrowheads, half of them in a block drawn by references.
  void AddFills(double extent) {
    static const char* kLayers[] = {"0", "kalem", "pim", "delgi1", "freze2", "other"};
    auto layer = [&] { return std::string(kLayers[Int(0, 5)]); };
    CDxf& d = theDrawing;
    MakeReferenceTables(Int(1, 6), Int(0, 30), Int(5, 60), Int(0, 30), Int(0, 10));
    for (int i = 0; i < d.hatchCount; ++i) {
      CHatch& h = d.hatches[i];
      h.layer = layer();
      h.style = Int(0, 2);
      h.solid = Chance(0.4);
      const double cx = Coord(extent), cy = Coord(extent), r = Uniform(extent / 50, extent / 3);
      for (int k = Int(1, 3); k > 0; --k) {
        CHatchPath path;
        path.isPolyline = true;
        const int n = Int(3, 12);
        const double rk = r * k / 3.0;
        for (int j = 0; j < n; ++j) {
          const double a = 6.283185307 * j / n + Uniform(0, 0.3);
          path.vx.push_back(cx + rk * std::cos(a) * Uniform(0.6, 1.0));
          path.vy.push_back(cy + rk * std::sin(a) * Uniform(0.6, 1.0));
          path.bulges.push_back(Chance(0.8) ? 0.0 : Uniform(-0.5, 0.5));
        }
        h.paths.push_back(path);
      }
      if (!h.solid && Chance(0.8)) {
        const double step = Chance(0.3) ? extent / 5000 : Uniform(extent / 200, extent / 20);
        h.patternLines.push_back({Uniform(-180, 180), cx, cy, -step, step, {}});
        if (Chance(0.5))
          h.patternLines.push_back(
              {Uniform(-180, 180), cx, cy, step, step * 2, {step, -step / 2, 0.0, -step / 2}});
      }
    }
    for (int i = 0; i < d.solidCount; ++i) {
      CSolid& q = d.solids[i];
      q.layer = layer();
      const double cx = Coord(extent), cy = Coord(extent);
      for (int k = 0; k < 4; ++k) {
        q.x[k] = cx + Uniform(-extent / 10, extent / 10);
        q.y[k] = cy + Uniform(-extent / 10, extent / 10);
      }
      q.hasFourth = Chance(0.7);
    }
    static const char* kTexts[] = {"M8", "A-A", "%%c12", "Bolt", "x"};
    for (int i = 0; i < d.textCount; ++i) {
      CText& t = d.texts[i];
      t.text = kTexts[Int(0, 4)];
      t.x = Coord(extent);
      t.y = Coord(extent);
      t.height = Uniform(extent / 100, extent / 8);
      t.rotation = Chance(0.5) ? 0.0 : Uniform(-360, 360);
      t.layer = layer();
    }
    for (int i = 0; i < d.leaderCount; ++i) {
      d.leaders[i].layer = layer();
      const double x = Coord(extent), y = Coord(extent);
      for (int k = 0; k < 3; ++k) {
        d.leaders[i].vx.push_back(x + k * extent / 20);
        d.leaders[i].vy.push_back(y + (k == 1) * extent / 20);
      }
    }
    // Block 0 holds the second half of the hatches and solids; the references place it.
    d.blocks.assign(1, CBlockDef{});
    d.blocks[0].name = "FILLS";
    d.blocks[0].first[kTableHatches] = d.hatchCount / 2;
    d.blocks[0].end[kTableHatches] = d.hatchCount;
    d.blocks[0].first[kTableSolids] = d.solidCount / 2;
    d.blocks[0].end[kTableSolids] = d.solidCount;
    for (int i = d.hatchCount / 2; i < d.hatchCount; ++i) d.hatches[i].space = 1;
    for (int i = d.solidCount / 2; i < d.solidCount; ++i) d.solids[i].space = 1;
    for (int i = 0; i < d.insertCount; ++i) {
      CInsert& r = d.inserts[i];
      r.blockIndex = 0;
      r.block = "FILLS";
      r.x = Uniform(-extent / 4, extent / 4);
      r.y = Uniform(-extent / 4, extent / 4);
      r.sx = Chance(0.5) ? 1.0 : Uniform(-2, 2);
      r.sy = Chance(0.5) ? r.sx : Uniform(-2, 2);
      r.rotation = Uniform(-180, 180);
      r.layer = layer();
    }
    theDrawing.fitted = 1;
  }

  // A scale from the whole range the view allows, most of them ordinary.
  double Scale() {
    if (Chance(0.25)) return std::pow(10.0, Uniform(-300, 300));
    if (Chance(0.05)) return Chance(0.5) ? 1e-300 : 1e300;
    return std::pow(10.0, Uniform(-1, 3));
  }
  std::int32_t Offset(int around) {
    if (Chance(0.08))
      return Chance(0.5) ? std::numeric_limits<std::int32_t>::max() - Int(0, 20)
                         : std::numeric_limits<std::int32_t>::min() + Int(0, 20);
    if (Chance(0.08)) return static_cast<std::int32_t>(Uniform(-2.1e9, 2.1e9));
    return Int(-around, around);
  }
};

}  // namespace viewtest

// References against hand-built drawings: where nested, arrayed and mirrored blocks put
// their entities, circles under uneven scale against the exact ellipse, cycles, missing
// blocks, the bound on drawn instances, layer "0" taking the reference's layer (pen
// changes in the paint), hidden layers in paint and picking, dimensions, and records
// inside blocks or in paper space that the top level does not show.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/ThreadPool.h"
#include "random_drawing.h"
#include "view/EntityCalls.h"
#include "view/EntityInfo.h"
#include "view/Picker.h"
#include "view/blocks/InsertOutline.h"
#include "view/blocks/ReferencePlan.h"
#include "view/outline/Curves.h"
#include "view_test_support.h"

using namespace viewtest;
using view_detail::COutlineParams;
using view_detail::CReferencePlan;

namespace {

// A drawing laid out record by record; records added between Begin and End are the
// block's (space 1).
class CBuilder {
 public:
  int Begin(const std::string& name, double bx = 0, double by = 0) {
    CBlockDef b;
    b.name = name;
    b.baseX = bx;
    b.baseY = by;
    Sizes(b.first);
    blocks.push_back(b);
    open = static_cast<int>(blocks.size()) - 1;
    return open;
  }
  void End() {
    Sizes(blocks[open].end);
    open = -1;
  }
  CLine& Line(double x1, double y1, double x2, double y2, const std::string& layer = "0") {
    CLine& l = lines.emplace_back();
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2, l.layer = layer;
    l.space = Space();
    return l;
  }
  CCircle& Circle(double cx, double cy, double r, const std::string& layer = "0") {
    CCircle& c = circles.emplace_back();
    c.cx = cx, c.cy = cy, c.radius = r, c.layer = layer;
    c.space = Space();
    return c;
  }
  CArc& Arc(double cx, double cy, double r, double a0, double a1) {
    CArc& a = arcs.emplace_back();
    a.cx = cx, a.cy = cy, a.radius = r, a.startAngle = a0, a.endAngle = a1;
    a.space = Space();
    return a;
  }
  void Polyline(std::vector<std::pair<double, double>> v, std::vector<double> bulges) {
    polylines.push_back({std::move(v), std::move(bulges), Space()});
  }
  CInsert& Ref(int block, double x, double y, const std::string& layer = "0") {
    CInsert& r = inserts.emplace_back();
    r.blockIndex = block;
    r.block = block >= 0 && block < static_cast<int>(blocks.size()) ? blocks[block].name : "NONE";
    r.x = x, r.y = y, r.layer = layer;
    r.space = Space();
    return r;
  }
  void Commit() {
    MakeTables(static_cast<int>(lines.size()), static_cast<int>(polylines.size()),
               static_cast<int>(arcs.size()), static_cast<int>(circles.size()), 0);
    CDxf& d = theDrawing;
    for (std::size_t i = 0; i < lines.size(); ++i) d.lines[i] = lines[i];
    for (std::size_t i = 0; i < arcs.size(); ++i) d.arcs[i] = arcs[i];
    for (std::size_t i = 0; i < circles.size(); ++i) d.circles[i] = circles[i];
    for (std::size_t i = 0; i < polylines.size(); ++i) {
      SetPolyline(static_cast<int>(i), polylines[i].v, 0);
      d.polylines[i].space = polylines[i].space;
      if (!polylines[i].bulges.empty()) SetBulges(static_cast<int>(i), polylines[i].bulges);
    }
    MakeReferenceTables(static_cast<int>(inserts.size()));
    for (std::size_t i = 0; i < inserts.size(); ++i) d.inserts[i] = inserts[i];
    d.blocks = blocks;
    d.fitted = 1;
  }

  std::vector<CLine> lines;
  std::vector<CArc> arcs;
  std::vector<CCircle> circles;
  struct Poly {
    std::vector<std::pair<double, double>> v;
    std::vector<double> bulges;
    BYTE space;
  };
  std::vector<Poly> polylines;
  std::vector<CInsert> inserts;
  std::vector<CBlockDef> blocks;

 private:
  BYTE Space() const { return open >= 0 ? 1 : 0; }
  void Sizes(std::int32_t* at) const {
    at[kTableLines] = static_cast<std::int32_t>(lines.size());
    at[kTableArcs] = static_cast<std::int32_t>(arcs.size());
    at[kTableCircles] = static_cast<std::int32_t>(circles.size());
    at[kTablePolylines] = static_cast<std::int32_t>(polylines.size());
    at[kTableInserts] = static_cast<std::int32_t>(inserts.size());
  }
  int open = -1;
};

// The pick points of reference i, in drawing units.
std::vector<std::pair<double, double>> Picks(int i) {
  const CReferencePlan& plan = view_detail::ReferencePlanOf(theDrawing);
  const auto& info = plan.Reference(i);
  std::vector<std::pair<double, double>> out;
  for (std::uint32_t k = info.pickBegin; k < info.pickEnd; ++k)
    out.push_back({plan.Picks()[k].x, plan.Picks()[k].y});
  return out;
}

// Every run reference i draws, in hundredths, with chord error tol.
std::vector<std::vector<CWorldPoint>> Runs(int i, double tol) {
  std::vector<std::vector<CWorldPoint>> runs;
  view_detail::ForEachRun(
      theDrawing.inserts[i], COutlineParams{CAffine2::Scale(100.0, 100.0), tol, 2 * tol},
      [&](const CWorldPoint* p, std::size_t n) { runs.emplace_back(p, p + n); });
  return runs;
}

int Count(const std::vector<std::string>& calls, const std::string& prefix) {
  int n = 0;
  for (const std::string& c : calls) n += c.rfind(prefix, 0) == 0;
  return n;
}

class ReferencesTest : public ViewTest {};

// Three levels: A (a line) in B (turned a quarter, scaled 2, at (10, 0)) in C (at (0, 5),
// two columns 100 apart), C mirrored at (1000, 0). The pick points are the reference's
// insertion point (mirrored), then in walk order each nested reference's insertion point
// and each entity's grips, where they are drawn.
TEST_F(ReferencesTest, NestedArrayedAndMirroredBlocksPlaceTheirEntitiesExactly) {
  CBuilder b;
  const int a = b.Begin("A", 0.5, 0);
  b.Line(0.5, 0, 1.5, 0);  // from the base point: (0, 0) to (1, 0) once placed
  b.End();
  const int bb = b.Begin("B");
  CInsert& ra = b.Ref(a, 10, 0);
  ra.rotation = 90;
  ra.sx = ra.sy = 2;
  b.End();
  const int c = b.Begin("C");
  CInsert& rb = b.Ref(bb, 0, 5);
  rb.cols = 2;
  rb.colSpacing = 100;
  b.End();
  CInsert& top = b.Ref(c, 1000, 0);
  top.extrusionZ = -1;
  b.Commit();

  const std::vector<std::pair<double, double>> want = {{-1000, 0}, {-1000, 5}, {-1010, 5},
                                                       {-1010, 5}, {-1010, 7}, {-1110, 5},
                                                       {-1110, 5}, {-1110, 7}};
  const auto got = Picks(2);
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) {
    EXPECT_NEAR(got[k].first, want[k].first, 1e-9) << k;
    EXPECT_NEAR(got[k].second, want[k].second, 1e-9) << k;
  }
  // The line of each instance, and the world bounds of the drawn instances.
  const auto runs = Runs(2, 0.5);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_NEAR(runs[1][0].x, -111000, 1e-6);
  EXPECT_NEAR(runs[1][1].y, 700, 1e-6);
  CWorldPoint lo, hi;
  ASSERT_TRUE(view_detail::LocalBounds(theDrawing.inserts[2], &lo, &hi));
  EXPECT_NEAR(lo.x, -1110, 1e-9);
  EXPECT_NEAR(hi.x, -1010, 1e-9);
  EXPECT_NEAR(lo.y, 5, 1e-9);
  EXPECT_NEAR(hi.y, 7, 1e-9);
  // The entities inside blocks are not drawn at the top level: the only lines of the
  // paint are the two instances' and the axes'.
  SetView(100.0, 1200, 100);
  CKorvaneView view;
  const auto calls = PaintCalls(view, 400, 300);
  EXPECT_EQ(Count(calls, "MoveTo"), 2 + 1);
  EXPECT_EQ(Count(calls, "Ellipse"), 1);  // the reference's one marker
}

// Distance from point p to the segment a-b.
double SegmentDistance(CWorldPoint p, CWorldPoint a, CWorldPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  const double t = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0;
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Uneven scale turns a circle, an arc and a bulge arc into elliptic arcs: every point of
// the run lies on the exact image, and no chord strays from it by more than tol.
TEST_F(ReferencesTest, UnevenScaleDrawsTheExactEllipseWithinTol) {
  for (const bool mirrored : {false, true}) {
    CBuilder b;
    const int k = b.Begin("K");
    b.Circle(0, 0, 1);
    b.Arc(0, 0, 1, 20, 250);
    b.Polyline({{1, 0}, {0, 1}}, {std::tan(3.14159265358979323846 / 8), 0});  // a quarter
    b.End();
    CInsert& r = b.Ref(k, 50, -20);
    r.sx = 3;
    r.sy = 0.5;
    r.rotation = 30;
    r.extrusionZ = mirrored ? -1 : 1;
    b.Commit();
    const double tol = 0.01;         // hundredths
    const auto runs = Runs(0, tol);  // in the walk order: polyline, arc, circle
    ASSERT_EQ(runs.size(), 3u);
    // The map of the unit circle: p = M (cos t, sin t) + c, in hundredths.
    const double a = 30 * 3.14159265358979323846 / 180;
    const double s = mirrored ? -1 : 1;
    const double m00 = s * 300 * std::cos(a), m01 = -s * 50 * std::sin(a);
    const double m10 = 300 * std::sin(a), m11 = 50 * std::cos(a);
    const double cx = s * 5000, cy = -2000;
    const double det = m00 * m11 - m01 * m10;
    auto param = [&](CWorldPoint p) {  // the unit-circle point p comes from
      const double x = p.x - cx, y = p.y - cy;
      return CWorldPoint{(m11 * x - m01 * y) / det, (-m10 * x + m00 * y) / det};
    };
    for (std::size_t run = 0; run < runs.size(); ++run) {
      const auto& pts = runs[run];
      ASSERT_GE(pts.size(), 8u) << run;
      double worst = 0;
      for (std::size_t j = 0; j + 1 < pts.size(); ++j) {
        const CWorldPoint u = param(pts[j]), v = param(pts[j + 1]);
        EXPECT_NEAR(std::hypot(u.x, u.y), 1.0, 1e-9) << run << " " << j;
        double t0 = std::atan2(u.y, u.x), t1 = std::atan2(v.y, v.x);
        // Short way round between neighbours.
        if (t1 - t0 > 3.14159265358979323846) t1 -= 2 * 3.14159265358979323846;
        if (t0 - t1 > 3.14159265358979323846) t1 += 2 * 3.14159265358979323846;
        for (int q = 1; q < 16; ++q) {
          const double t = t0 + (t1 - t0) * q / 16;
          const CWorldPoint e{m00 * std::cos(t) + m01 * std::sin(t) + cx,
                              m10 * std::cos(t) + m11 * std::sin(t) + cy};
          worst = std::max(worst, SegmentDistance(e, pts[j], pts[j + 1]));
        }
      }
      EXPECT_LE(worst, tol * (1 + 1e-6)) << run;
    }
    // The arc's ends are the mapped end points of the arc.
    const auto& arc = runs[1];
    const CWorldPoint a0 = param(arc.front()), a1 = param(arc.back());
    EXPECT_NEAR(std::atan2(a0.y, a0.x), 20 * 3.14159265 / 180, 1e-9);
    EXPECT_NEAR(std::atan2(a1.y, a1.x), 250 * 3.14159265 / 180 - 2 * 3.14159265358979323846, 1e-9);
    // The polyline's run starts and ends on its mapped vertices.
    EXPECT_NEAR(runs[0].front().x, m00 + cx, 1e-9);
    EXPECT_NEAR(runs[0].front().y, m10 + cy, 1e-9);
    EXPECT_NEAR(runs[0].back().x, m01 + cx, 1e-9);
    EXPECT_NEAR(runs[0].back().y, m11 + cy, 1e-9);
  }
}

// A reference on a cycle draws nothing, wherever the walk began; a block that holds
// itself draws its other entities; a missing block draws nothing and keeps the marker.
TEST_F(ReferencesTest, CyclesAndMissingBlocksDrawNothingOfThem) {
  CBuilder b;
  const int a = b.Begin("A");
  b.Line(0, 0, 1, 0);
  b.Ref(1, 0, 0);  // to B, which holds A
  b.End();
  const int bb = b.Begin("B");
  b.Line(0, 0, 0, 1);
  b.Ref(a, 0, 0);
  b.End();
  const int self = b.Begin("S");
  b.Line(5, 5, 6, 6);
  b.Ref(2, 0, 0);  // itself
  b.End();
  b.Ref(a, 100, 0);     // 3
  b.Ref(bb, 200, 0);    // 4
  b.Ref(self, 300, 0);  // 5
  b.Ref(-1, 400, 0);    // 6: missing
  b.Commit();
  // Each block's line, then the insertion point of its nested reference (which draws
  // nothing).
  using Pts = std::vector<std::pair<double, double>>;
  EXPECT_EQ(Picks(3), (Pts{{100, 0}, {100, 0}, {101, 0}, {100, 0}}));
  EXPECT_EQ(Picks(4), (Pts{{200, 0}, {200, 0}, {200, 1}, {200, 0}}));
  EXPECT_EQ(Picks(5), (Pts{{300, 0}, {305, 5}, {306, 6}, {300, 0}}));
  EXPECT_EQ(Picks(6), (std::vector<std::pair<double, double>>{{400, 0}}));
  EXPECT_EQ(Runs(3, 1).size(), 1u);
  EXPECT_EQ(Runs(6, 1).size(), 0u);
  const CReferencePlan& plan = view_detail::ReferencePlanOf(theDrawing);
  EXPECT_EQ(plan.CutInstances(), 0);
  EXPECT_EQ(view_detail::ReferencePlanNote(theDrawing), "");
  SetView(100.0, 0, 0);
  CKorvaneView view;
  const auto calls = PaintCalls(view, 800, 200);
  EXPECT_EQ(Count(calls, "MoveTo"), 3 + 1);  // one line each for A, B and S, the axes
  EXPECT_EQ(Count(calls, "Ellipse"), 4);     // every reference's marker
}

// A hostile array (2^31 - 1 columns and rows) is cut at the bound, instance by instance;
// so is a reference whose one instance would pass it; the plan says how many were cut,
// and the paint stays bounded.
TEST_F(ReferencesTest, TheInstanceBoundCutsHostileArrays) {
  CBuilder b;
  const int one = b.Begin("ONE");
  b.Line(0, 0, 1, 1);
  b.End();
  const int huge = b.Begin("HUGE");
  CInsert& n = b.Ref(one, 0, 0);
  n.cols = n.rows = std::numeric_limits<std::int32_t>::max();
  n.colSpacing = n.rowSpacing = 2;
  b.End();
  CInsert& r = b.Ref(one, 0, 0);  // 1
  r.cols = r.rows = std::numeric_limits<std::int32_t>::max();
  r.colSpacing = r.rowSpacing = 2;
  b.Ref(huge, 0, 0);  // 2: one instance of more than the bound
  b.Ref(one, 5, 5);   // 3: nothing left
  b.Commit();
  const CReferencePlan& plan = view_detail::ReferencePlanOf(theDrawing);
  const std::int64_t all = std::int64_t{std::numeric_limits<std::int32_t>::max()} *
                           std::numeric_limits<std::int32_t>::max();
  EXPECT_EQ(plan.Reference(1).instances, all);
  EXPECT_EQ(plan.Reference(1).drawn, CReferencePlan::kMaxDrawn / 2);  // a line and its instance
  EXPECT_EQ(plan.Reference(2).drawn, 0);
  EXPECT_EQ(plan.Reference(3).drawn, 0);
  EXPECT_EQ(plan.CutInstances(), all - CReferencePlan::kMaxDrawn / 2 + 2);
  EXPECT_EQ(plan.CutReferences(), 3);
  EXPECT_EQ(plan.PickCutReferences(), 1);
  EXPECT_NE(view_detail::ReferencePlanNote(theDrawing).find("references cut at 4194304"),
            std::string::npos);
  // The drawn instances are the first of the first row.
  EXPECT_NEAR(plan.Reference(1).world.x1, 2.0 * (CReferencePlan::kMaxDrawn / 2 - 1) + 1, 1e-6);
  EXPECT_NEAR(plan.Reference(1).world.y1, 1, 1e-9);
  SetView(1.0, 10, 10);
  CKorvaneView view;
  const auto calls = PaintCalls(view, 200, 100);
  EXPECT_GT(Count(calls, "MoveTo"), 0);
  EXPECT_LE(Count(calls, "MoveTo"), CReferencePlan::kMaxDrawn);
}

// The bound weighs what the paint does: a curve counts as 16 lines, so a block of one
// circle arrayed without end draws a seventeenth of the instances a line's block does
// (its one instance counting one more).
TEST_F(ReferencesTest, TheBoundWeighsCurvesAsTheWorkTheyMake) {
  CBuilder b;
  const int ring = b.Begin("RING");
  b.Circle(0, 0, 10);
  b.End();
  CInsert& r = b.Ref(ring, 0, 0);
  r.cols = r.rows = std::numeric_limits<std::int32_t>::max();
  r.colSpacing = 1e-300;  // every instance on the first, full size on screen
  r.rowSpacing = 1e300;
  b.Commit();
  const CReferencePlan& plan = view_detail::ReferencePlanOf(theDrawing);
  EXPECT_EQ(plan.Reference(0).drawn, CReferencePlan::kMaxDrawn / 17);
  EXPECT_NE(view_detail::ReferencePlanNote(theDrawing).find("a curve counting 16"),
            std::string::npos);
}

// Entities on layer "0" take the layer of the nearest reference that is not on "0"; the
// paint changes the pen inside the reference for them. A hovered reference is white
// throughout.
TEST_F(ReferencesTest, LayerZeroTakesTheReferencesLayerAndThePenChanges) {
  CBuilder b;
  const int inner = b.Begin("INNER");
  b.Line(0, 0, 1, 0, "0");
  b.End();
  const int outer = b.Begin("OUTER");
  b.Line(0, 0, 0, 1, "0");      // delgi1 (4), as the reference
  b.Line(0, 0, 1, 1, "kalem");  // 2
  b.Ref(inner, 2, 0, "0");      // its line: delgi1 again
  b.Ref(inner, 4, 0, "pim");    // its line: pim (3)
  b.End();
  b.Ref(outer, 0, 0, "delgi1");
  b.Commit();
  SetView(1.0, 10, 10);
  CKorvaneView view;
  std::vector<std::string> pens;
  for (const std::string& c : PaintCalls(view, 800, 300))
    if (c.rfind("SelectPen", 0) == 0 || c.rfind("MoveTo", 0) == 0) pens.push_back(c);
  const std::vector<std::string> want = {"SelectPen 4",   "MoveTo 10 290", "SelectPen 2",
                                         "MoveTo 10 290", "SelectPen 4",   "MoveTo 210 290",
                                         "SelectPen 3",   "MoveTo 410 290"};
  ASSERT_GE(pens.size(), want.size());
  EXPECT_EQ(std::vector<std::string>(pens.begin(), pens.begin() + want.size()), want);

  theDrawing.inserts[2].hover = 1;
  pens.clear();
  for (const std::string& c : PaintCalls(view, 800, 300))
    if (c.rfind("SelectPen", 0) == 0) pens.push_back(c);
  EXPECT_EQ(pens, (std::vector<std::string>{"SelectPen 4", "SelectPen white", "SelectPen 2",
                                            "SelectPen gray"}));
}

// A hidden layer leaves out the entities drawn on it, a nested reference on it whole, a
// reference on it altogether; picking follows the paint.
TEST_F(ReferencesTest, HiddenLayersLeaveOutWhatIsDrawnOnThem) {
  CBuilder b;
  const int inner = b.Begin("INNER");
  b.Line(0, 0, 1, 0, "0");
  b.End();
  const int blk = b.Begin("BLK");
  b.Line(0, 0, 0, 1, "kalem");
  b.Line(0, 0, 1, 1, "0");
  b.Ref(inner, 50, 0, "pim");
  b.End();
  b.Ref(blk, 0, 0, "freze1");
  b.Commit();
  SetView(10.0, 10, 10);
  CKorvaneView view;
  EXPECT_EQ(Count(PaintCalls(view, 800, 300), "MoveTo"), 3 + 1);
  view.LayerVisibility().SetHidden("kalem", true);
  EXPECT_EQ(Count(PaintCalls(view, 800, 300), "MoveTo"), 2 + 1);
  view.LayerVisibility().SetHidden("pim", true);
  EXPECT_EQ(Count(PaintCalls(view, 800, 300), "MoveTo"), 1 + 1);
  // The pim line's end (51, 0) no longer picks the reference; the "0" line's end does.
  const CViewMapping map = view.CurrentMapping(300);
  CInsert& r = theDrawing.inserts[1];
  EXPECT_FALSE(view_detail::CPicker(map, map.P(51, 0)).Hit(r));
  EXPECT_TRUE(view_detail::CPicker(map, map.P(1, 1)).Hit(r));
  view.LayerVisibility().SetHidden("pim", false);
  EXPECT_TRUE(view_detail::CPicker(view.CurrentMapping(300), map.P(51, 0)).Hit(r));
  view.LayerVisibility().SetHidden("freze1", true);
  const auto calls = PaintCalls(view, 800, 300);
  EXPECT_EQ(Count(calls, "MoveTo"), 1);
  EXPECT_EQ(Count(calls, "Ellipse"), 0);
  EXPECT_FALSE(view_detail::CPicker(view.CurrentMapping(300), map.P(0, 0)).Hit(r));
}

// A dimension draws its block as written, with markers on its definition point and its
// text's middle; records inside blocks and in paper space are neither drawn, picked nor
// fitted at the top level.
TEST_F(ReferencesTest, DimensionsAndRecordsOutsideTheModelSpace) {
  CBuilder b;
  const int dim = b.Begin("*D1", 7, 7);  // a dimension's base point is not used
  b.Line(10, 10, 20, 10);
  b.End();
  CInsert& r = b.Ref(dim, 10, 10);
  r.kind = CInsert::kDimension;
  r.tx = 15;
  r.ty = 12;
  r.rotation = 45;
  r.sx = 3;
  CLine& paper = b.Line(500, 500, 600, 600);
  paper.space = 2;
  b.Commit();
  const auto runs = Runs(0, 0.5);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0][0].x, 1000);
  EXPECT_EQ(runs[0][1].x, 2000);
  EXPECT_EQ(Picks(0),
            (std::vector<std::pair<double, double>>{{10, 10}, {15, 12}, {10, 10}, {20, 10}}));
  theDrawing.fitted = 0;
  CKorvaneView view;
  const auto calls = PaintCalls(view, 400, 400);
  EXPECT_EQ(Count(calls, "Ellipse"), 2);
  EXPECT_EQ(Count(calls, "MoveTo"), 1 + 1);
  // The fit holds the dimension's drawn line, not the paper-space line.
  EXPECT_LT(g_scale, 100.0 * 20 / 400 * 1.5);
  const CViewMapping map = view.CurrentMapping(400);
  EXPECT_FALSE(view_detail::CPicker(map, map.P(500, 500)).Hit(theDrawing.lines[1]));
  EXPECT_FALSE(view_detail::CPicker(map, map.P(10, 10)).Hit(theDrawing.lines[0]));
  EXPECT_TRUE(view_detail::CPicker(map, map.P(20, 10)).Hit(theDrawing.inserts[0]));
}

}  // namespace

namespace {

// The properties of a selected reference: kind, layer, block, placement, instances; a
// missing block says so.
TEST_F(ReferencesTest, PropertiesTellTheBlockAndTheInstances) {
  CBuilder b;
  const int k = b.Begin("BOLT");
  b.Line(0, 0, 1, 0);
  b.End();
  CInsert& r = b.Ref(k, 3, 4, "pim");
  r.cols = 4;
  r.rows = 2;
  r.rotation = 90;
  CInsert& gone = b.Ref(-1, 0, 0);
  gone.block = "GONE";
  b.Commit();
  theDrawing.inserts[0].selected = 1;
  theDrawing.inserts[1].selected = 1;
  const std::string text = DescribeSelection(theDrawing).text;
  EXPECT_NE(text.find("INSERT on layer pim\n  block BOLT\n  at (3.000, 4.000)\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("8 instances (4 x 2)"), std::string::npos) << text;
  EXPECT_NE(text.find("block GONE (not defined: nothing drawn)"), std::string::npos) << text;
  // The layer list counts the reference and the block's line.
  const auto layers = LayerCounts(theDrawing);
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(layers[0].name, "0");
  EXPECT_EQ(layers[0].count, 2);
  EXPECT_EQ(layers[1].name, "pim");
}

}  // namespace

namespace {

// The plan is made in parts on the pool: the same plan on 1, 2 and 8 threads.
TEST_F(ReferencesTest, ThePlanIsTheSameOnAnyThreadCount) {
  const int threads = CThreadPool::Instance().Threads();
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    CRandomDrawing g(seed);
    g.Fill(g.Int(50, 200), g.Int(0, 30), g.Int(0, 30), g.Int(0, 30), 0, 100.0);
    // Many references, so that the table is cut into several parts.
    g.AddReferences(100.0);
    std::vector<CInsert> more(theDrawing.inserts, theDrawing.inserts + theDrawing.insertCount);
    const int nb = static_cast<int>(theDrawing.blocks.size());
    for (int k = 0; k < 3000; ++k) {
      CInsert r;
      r.blockIndex = k % (nb + 1) - 1;  // a missing one now and then
      r.x = k % 50 * 7.0;
      r.y = k / 50 * 3.0;
      r.rotation = k;
      r.cols = 1 + k % 3;
      r.colSpacing = 2;
      r.extrusionZ = k % 5 == 0 ? -1 : 1;
      r.layer = k % 3 ? "0" : "kalem";
      more.push_back(r);
    }
    std::vector<CBlockDef> blocks = theDrawing.blocks;
    MakeReferenceTables(static_cast<int>(more.size()));
    std::copy(more.begin(), more.end(), theDrawing.inserts);
    theDrawing.blocks = blocks;
    auto build = [&](int t) {
      CThreadPool::Instance().SetThreads(t);
      auto plan = std::make_unique<CReferencePlan>();
      plan->Build(theDrawing);
      return plan;
    };
    const auto one = build(1);
    for (const int t : {2, 8}) {
      const auto many = build(t);
      for (int i = 0; i < theDrawing.insertCount; ++i) {
        const auto &a = one->Reference(i), &b = many->Reference(i);
        ASSERT_EQ(a.drawn, b.drawn);
        ASSERT_EQ(a.pickBegin, b.pickBegin);
        ASSERT_EQ(a.pickEnd, b.pickEnd);
      }
      const std::uint32_t n = one->Reference(theDrawing.insertCount - 1).pickEnd;
      for (std::uint32_t k = 0; k < n; ++k) {
        const CWorldPoint p = one->Picks()[k], q = many->Picks()[k];
        ASSERT_TRUE((p.x == q.x || (p.x != p.x && q.x != q.x)) &&
                    (p.y == q.y || (p.y != p.y && q.y != q.y)))
            << "seed " << seed << " point " << k;
        ASSERT_EQ(one->PickChains()[k], many->PickChains()[k]);
      }
      ASSERT_EQ(one->Chains().size(), many->Chains().size());
      for (std::size_t k = 0; k < one->Chains().size(); ++k) {
        EXPECT_EQ(one->Chains()[k].parent, many->Chains()[k].parent);
        EXPECT_EQ(one->Chains()[k].layer, many->Chains()[k].layer);
      }
    }
  }
  CThreadPool::Instance().SetThreads(threads);
}

}  // namespace

// Solids, traces and leaders as outlines: the 1-2-4-3 order, triangles, the mirror;
// the leader's run and its arrowhead; grips; hostile values; the emitters' calls.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "view/emit/Leaders.h"
#include "view/emit/Solids.h"
#include "view/outline/Leaders.h"
#include "view/outline/Solids.h"
#include "view/text/TextLayouts.h"

using view_detail::COutlineParams;

namespace {

// Checks how solids and leaders become polylines, grips, bounds and finally drawing calls. The
// records are built in the tests and passed through the overloads of ForEachRun, ForEachGrip,
// LocalBounds and Emit. A solid carries everything its outline needs, whereas a leader's arrow
// size comes from the shared CTextLayouts, so Prepare has to run before the leader's runs are
// asked for.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
using Pts = std::vector<CWorldPoint>;

// A template, so that solids and leaders share it; the record's type selects the ForEachRun
// overload.
template <class R>
std::vector<Pts> Runs(const R& r, const COutlineParams& p) {
  std::vector<Pts> runs;
  view_detail::ForEachRun(
      r, p, [&](const CWorldPoint* pts, std::size_t n) { runs.emplace_back(pts, pts + n); });
  return runs;
}
template <class R>
Pts Grips(const R& r) {
  Pts g;
  view_detail::ForEachGrip(r, [&](double x, double y) { g.push_back({x, y}); });
  return g;
}

// Mapped results are a hundred times the record's values, so a coordinate that missed the map
// shows at once.
const COutlineParams kTimes100{CAffine2::Scale(100.0, 100.0), 0.5, 1.0};

// The corners are stored as (0, 0), (1, 0), (0, 1), (1, 1). Joined in that order they would cross
// over like a bow tie.
CSolid Square() {
  CSolid s;
  // 10, 11, 12, 13 as CAD writes a square: the corners 1-2-4-3 run round it.
  const double xs[4] = {0, 1, 0, 1}, ys[4] = {0, 0, 1, 1};
  for (int i = 0; i < 4; ++i) {
    s.x[i] = xs[i];
    s.y[i] = ys[i];
  }
  s.hasFourth = true;
  return s;
}

TEST(OutlineSolidsTest, OutlineRunsOneTwoFourThree) {
  CSolid s = Square();
  std::vector<Pts> runs = Runs(s, kTimes100);
  ASSERT_EQ(runs.size(), 1u);
  const Pts want = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
  ASSERT_EQ(runs[0].size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(runs[0][i].x, want[i].x);
    EXPECT_EQ(runs[0][i].y, want[i].y);
  }
  const Pts g = Grips(s);
  ASSERT_EQ(g.size(), 4u);
  // Grips keep the stored order: the third is (0, 1), while the third point of the outline is the
  // fourth corner.
  EXPECT_EQ(g[2].x, 0.0);
  EXPECT_EQ(g[2].y, 1.0);
  // A triangle: the fourth corner repeats the third, or is not written.
  for (const bool written : {true, false}) {
    CSolid t = Square();
    t.hasFourth = written;
    // The 55s must not show up anywhere: when hasFourth is false the stored corner is not to be
    // read.
    t.x[3] = written ? t.x[2] : 55.0;
    t.y[3] = written ? t.y[2] : 55.0;
    runs = Runs(t, kTimes100);
    ASSERT_EQ(runs[0].size(), 4u);
    EXPECT_EQ(runs[0][2].x, 0.0);
    EXPECT_EQ(runs[0][2].y, 100.0);
    // A written fourth corner keeps its own grip even where it repeats the third, although the
    // outline drops it.
    EXPECT_EQ(Grips(t).size(), written ? 4u : 3u);
  }
  // Mirrored with the extrusion; bounds follow.
  s.extrusionZ = -1.0;
  s.kind = CSolid::kTrace;
  runs = Runs(s, kTimes100);
  EXPECT_EQ(runs[0][1].x, -100.0);
  EXPECT_EQ(Grips(s)[1].x, -1.0);
  CWorldPoint lo, hi;
  ASSERT_TRUE(view_detail::LocalBounds(s, &lo, &hi));
  EXPECT_EQ(lo.x, -1.0);
  EXPECT_EQ(hi.x, 0.0);
  // Hostile corners are left out of the run.
  s.x[1] = kNaN;
  // This value is finite in the record but overflows when multiplied by 100. Corners 1 and 4
  // remain, and with the closing point they make the three points expected below.
  s.y[2] = 1e308;
  runs = Runs(s, kTimes100);
  ASSERT_EQ(runs.size(), 1u);
  for (const CWorldPoint& p : runs[0]) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  EXPECT_EQ(runs[0].size(), 3u);
}

// The shared layouts outlive a test, so they are cleared after each one; otherwise an arrow size
// prepared here would reach later tests.
class OutlineLeadersTest : public testing::Test {
 protected:
  void TearDown() override { view_text::CTextLayouts::Shared().Clear(); }
};

TEST_F(OutlineLeadersTest, VerticesAndTheArrowhead) {
  CDxf d;
  d.arrowSize = 3.0;
  d.tablesGeneration = CDxf::NextTablesGeneration();
  view_text::CTextLayouts::Shared().Prepare(d);
  CLeader l;
  l.vx = {10.0, 10.0, 40.0, 50.0};  // the first segment is of no length: the next counts
  l.vy = {20.0, 20.0, 60.0, 60.0};
  l.extrusionZ = -1.0;  // drawing coordinates: never mirrored
  std::vector<Pts> runs = Runs(l, kTimes100);
  ASSERT_EQ(runs.size(), 2u);
  ASSERT_EQ(runs[0].size(), 4u);
  EXPECT_EQ(runs[0][2].x, 4000.0);
  EXPECT_EQ(runs[0][2].y, 6000.0);
  // Tip on the first vertex, 3 long towards (40, 60) (direction (0.6, 0.8)), 1 wide.
  const Pts& a = runs[1];
  ASSERT_EQ(a.size(), 4u);
  EXPECT_EQ(a[0].x, 1000.0);
  EXPECT_EQ(a[0].y, 2000.0);
  EXPECT_EQ(a[3].x, a[0].x);
  EXPECT_EQ(a[3].y, a[0].y);
  // The points are tip, two base corners, tip again. The base's middle lies 3 * 100 = 300 along
  // (0.6, 0.8), at (1180, 2240), and the zero dot product below shows that the base is square to
  // the segment.
  const CWorldPoint mid{(a[1].x + a[2].x) / 2, (a[1].y + a[2].y) / 2};
  EXPECT_NEAR(mid.x, 1000.0 + 0.6 * 300.0, 1e-9);
  EXPECT_NEAR(mid.y, 2000.0 + 0.8 * 300.0, 1e-9);
  EXPECT_NEAR(std::hypot(a[1].x - a[2].x, a[1].y - a[2].y), 100.0, 1e-9);
  EXPECT_NEAR((a[1].x - a[2].x) * 0.6 + (a[1].y - a[2].y) * 0.8, 0.0, 1e-9);
  const Pts g = Grips(l);
  ASSERT_EQ(g.size(), 4u);
  EXPECT_EQ(g[3].x, 50.0);
  CWorldPoint lo, hi;
  ASSERT_TRUE(view_detail::LocalBounds(l, &lo, &hi));
  for (const Pts& run : runs) {
    for (const CWorldPoint& p : run) {
      // The bounds are in drawing units and the runs in mapped ones, hence the factor 100.
      EXPECT_GE(p.x, 100.0 * lo.x - 1e-9);
      EXPECT_LE(p.y, 100.0 * hi.y + 1e-9);
      EXPECT_GE(p.y, 100.0 * lo.y - 1e-9);
    }
  }
  // No arrow flag, or an unusable size: the vertices alone.
  l.arrow = false;
  EXPECT_EQ(Runs(l, kTimes100).size(), 1u);
  l.arrow = true;
  for (const double size : {0.0, -1.0, kNaN, HUGE_VAL}) {
    d.arrowSize = size;
    // The runs are not given the CDxf, so each new size takes effect only through another Prepare.
    view_text::CTextLayouts::Shared().Prepare(d);
    EXPECT_EQ(Runs(l, kTimes100).size(), 1u) << size;
  }
  // One vertex, all at one point, or none: no run and no arrow; NaN vertices are left out.
  d.arrowSize = 1.0;
  view_text::CTextLayouts::Shared().Prepare(d);
  CLeader one;
  one.vx = {1.0};
  one.vy = {2.0};
  EXPECT_TRUE(Runs(one, kTimes100).empty());
  // Two equal vertices still give the run of vertices, but no segment has a direction, so there is
  // no arrowhead.
  one.vx = {1.0, 1.0};
  one.vy = {2.0, 2.0};
  EXPECT_EQ(Runs(one, kTimes100).size(), 1u);
  CLeader none;
  EXPECT_TRUE(Runs(none, kTimes100).empty());
  EXPECT_FALSE(view_detail::LocalBounds(none, &lo, &hi));
  CLeader bad;
  bad.vx = {kNaN, 0.0, 5.0};
  bad.vy = {0.0, 0.0, 1e308};
  for (const Pts& run : Runs(bad, kTimes100)) {
    for (const CWorldPoint& p : run) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  }
}

struct CallSink {
  std::vector<std::string> calls;
  void MoveTo(std::int32_t x, std::int32_t y) { calls.push_back("M" + S(x, y)); }
  void LineTo(std::int32_t x, std::int32_t y) { calls.push_back("L" + S(x, y)); }
  void Marker(CPoint c) { calls.push_back("K" + S(c.x, c.y)); }
  // The fills go before the runs; these tests look at the runs.
  void Fill(const CPoint*, const int*, int, int, palette::FillTone) {}
  static std::string S(std::int32_t x, std::int32_t y) {
    return " " + std::to_string(x) + "," + std::to_string(y);
  }
};

TEST(OutlineEmitTest, SolidsAndLeadersDrawTheirRunsThenTheirMarkers) {
  view_detail::CPaintContext ctx;
  ctx.map = CViewMapping{10.0, 0.0, 0.0, 100, nullptr};  // 10 hundredths a pixel
  ctx.clientW = 100;
  CSolid s = Square();
  CallSink sink;
  view_detail::Emit(s, ctx, sink);
  // The outline goes round 1-2-4-3 while the markers follow the stored order, so K 0,90 comes
  // before K 10,90.
  const std::vector<std::string> want = {"M 0,100", "L 10,100", "L 10,90", "L 0,90", "L 0,100",
                                         "K 0,100", "K 10,100", "K 0,90",  "K 10,90"};
  EXPECT_EQ(sink.calls, want);
  // Outside the image: the markers only.
  for (double& x : s.x) x += 500.0;
  CallSink culled;
  view_detail::Emit(s, ctx, culled);
  EXPECT_EQ(culled.calls.size(), 4u);
  CLeader l;
  l.vx = {1.0, 5.0};
  l.vy = {1.0, 1.0};
  // Without the arrow the result does not depend on the shared arrow size, which this test does
  // not prepare.
  l.arrow = false;
  CallSink leader;
  view_detail::Emit(l, ctx, leader);
  const std::vector<std::string> wantLeader = {"M 10,90", "L 50,90", "K 10,90", "K 50,90"};
  EXPECT_EQ(leader.calls, wantLeader);
}

}  // namespace

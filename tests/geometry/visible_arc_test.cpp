// Arcs and ellipses cut to a box: the runs are stretches of the whole cut's points, bit
// for bit, every chord of the whole cut that touches the box is in a run, and a huge curve
// across a small box costs a handful of points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "geometry/curves/Flatten.h"

namespace {

using Points = std::vector<CWorldPoint>;

// Compares bytes, not values, so 0.0 and -0.0 count as different and a last-bit rounding
// difference fails. The cut to the box must therefore arrive at exactly the doubles of the whole
// cut; points merely close to them do not pass.
bool SamePoint(CWorldPoint a, CWorldPoint b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Whether the segment a-b meets the box (Liang-Barsky).
bool SegmentTouches(CWorldPoint a, CWorldPoint b, const CWorldBox& box) {
  // t0 to t1 is the stretch of the segment, as fractions from a to b, still inside the box sides
  // handled so far. It starts as the whole segment and only shrinks.
  double t0 = 0.0, t1 = 1.0;
  const double dx = b.x - a.x, dy = b.y - a.y;
  // One entry per side: left, right, bottom, top. A negative p means the segment heads inward
  // across that side, and a negative q means a lies outside it. From (-2,0) to (2,0) with a box
  // from -1 to 1 both ways, the left side gives -1/-4, so t0 = 0.25, and the right gives 3/4, so
  // t1 = 0.75: the segment touches.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - box.x0, box.x1 - a.x, a.y - box.y0, box.y1 - a.y};
  for (int i = 0; i < 4; ++i) {
    // Parallel to this side, so there is no crossing to divide for: a is beyond the side or it is
    // not. When a equals b all four sides come here, which makes this a point-in-box test.
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0.0)
      t0 = std::max(t0, r);
    else
      t1 = std::min(t1, r);
    // Equality passes, so a segment that meets only an edge or a corner still counts as touching.
    // The tangent box relies on this.
    if (t0 > t1) return false;
  }
  return true;
}

struct Cut {
  Points all;                // the whole cut
  std::vector<Points> runs;  // the cut to the box
  std::size_t kept = 0;      // points in the runs
};

// Checks the runs against the whole cut: each run is a stretch of it, and each of its
// chords that touches the box lies in a run.
void ExpectRunsCoverTheBox(const Cut& c, const CWorldBox& box) {
  // The last entry stays 0, since no chord leaves from the last point.
  std::vector<char> covered(c.all.size(), 0);  // chord k (from point k) lies in a run
  for (const Points& run : c.runs) {
    // A single point has no chord to cover. A failure here leaves only this helper; the calling
    // test goes on.
    ASSERT_GE(run.size(), 2u);
    bool found = false;
    // The sum on the left avoids an unsigned subtraction that would wrap for a run longer than the
    // whole cut; such a run simply finds no place.
    for (std::size_t k = 0; k + run.size() <= c.all.size() && !found; ++k) {
      bool same = true;
      for (std::size_t j = 0; j < run.size() && same; ++j) same = SamePoint(run[j], c.all[k + j]);
      if (!same) continue;
      found = true;
      // A run of n points covers n - 1 chords: four points found at k = 3 mark chords 3, 4 and 5.
      for (std::size_t j = 0; j + 1 < run.size(); ++j) covered[k + j] = 1;
    }
    EXPECT_TRUE(found) << "a run that is no stretch of the whole cut";
  }
  // Works one way only: a chord clear of the box may be in a run without failing. Excess is caught
  // by the point counts in the tests.
  for (std::size_t k = 0; k + 1 < c.all.size(); ++k) {
    if (SegmentTouches(c.all[k], c.all[k + 1], box)) {
      EXPECT_TRUE(covered[k]) << "chord " << k << " of " << c.all.size() - 1 << " left out";
    }
  }
}

// Each value in ends is the index one past a run's last point in out, so ends {3, 7} gives points
// 0 to 2 and 3 to 6.
Cut Runs(const Points& out, const std::vector<std::size_t>& ends, Points all) {
  Cut c;
  c.all = std::move(all);
  std::size_t from = 0;
  for (const std::size_t e : ends) {
    c.runs.emplace_back(out.begin() + static_cast<std::ptrdiff_t>(from),
                        out.begin() + static_cast<std::ptrdiff_t>(e));
    from = e;
  }
  c.kept = out.size();
  return c;
}

struct ArcCase {
  std::string what;
  CWorldPoint c, u, v;
  double t0, t1, tol;
  CWorldBox box;
  std::size_t maxKept;  // the most points the cut to the box may give (0: no bound)
};

TEST(VisibleArc, RunsAreTheWholeCutsPointsWhereTheBoxCanSeeThem) {
  const double r6 = 1e6, r9 = 1e9;
  // In the case between chord and arc, the circle at x = 314000 is about 49 below its top, while
  // the box lies 90 to 100 below. Only a chord can enter it, so deciding by the true curve would
  // drop a chord that has to be kept.
  const ArcCase cases[] = {
      {"a circle's top across a small box",
       {0, 0},
       {r6, 0},
       {0, r6},
       0,
       0,
       0.5,
       {-100, r6 - 50, 100, r6 + 50},
       16},
      {"a circle of a billion hundredths at the chord cap",
       {0, 0},
       {r9, 0},
       {0, r9},
       0,
       0,
       0.5,
       {-1000, r9 - 500, 1000, r9 + 500},
       16},
      {"a box between a long chord and its arc (the arc never enters it)",
       {0, 0},
       {r9, 0},
       {0, r9},
       0,
       0,
       0.5,
       {314000, r9 - 100, 314300, r9 - 90},
       16},
      {"the start of a whole circle inside the box",
       {0, 0},
       {r6, 0},
       {0, r6},
       0,
       0,
       0.5,
       {r6 - 50, -100, r6 + 50, 100},
       16},
      {"a sheared elliptic arc through the box twice",
       {0, 0},
       {r6, 0},
       {5e5, 3e5},
       1.0,
       4.0,
       0.5,
       {-2e5, -2e5, 2e5, 2e5},
       0},
      {"a box tangent to the circle",
       {0, 0},
       {r6, 0},
       {0, r6},
       0,
       0,
       0.5,
       {-10, r6, 10, r6 + 10},
       16},
      {"a box a circle leaves untouched",
       {0, 0},
       {r6, 0},
       {0, r6},
       0,
       0,
       0.5,
       {-10, -10, 10, 10},
       0},
      {"a circle inside the box",
       {0, 0},
       {100, 0},
       {0, 100},
       0,
       0,
       0.5,
       {-1000, -1000, 1000, 1000},
       0},
      {"a mirrored arc whose sweep runs past a whole turn's parameter",
       {3, -2},
       {-r6, 0},
       {0, r6},
       5.5,
       7.0,
       0.5,
       {-r6 - 100, -100, -r6 + 100, 100},
       16},
      {"a circle of few chords (tol beside the radius)",
       {0, 0},
       {100, 0},
       {0, 100},
       0,
       0,
       60,
       {90, -5, 110, 5},
       0},
      {"coordinates near the double range",
       {1e305, 0},
       {1e304, 0},
       {0, 1e304},
       0,
       0,
       1e300,
       {1e305 + 9e303, -1e303, 1e305 + 1.1e304, 1e303},
       0},
  };
  for (const ArcCase& t : cases) {
    SCOPED_TRACE(t.what);
    Points all, out;
    std::vector<std::size_t> ends;
    FlattenAffineArc(t.c, t.u, t.v, t.t0, t.t1, t.tol, all);
    FlattenAffineArcWithin(t.c, t.u, t.v, t.t0, t.t1, t.tol, t.box, out, ends);
    const Cut cut = Runs(out, ends, all);
    ExpectRunsCoverTheBox(cut, t.box);
    if (t.maxKept > 0) {
      EXPECT_LE(cut.kept, t.maxKept) << "of " << all.size();
      // With a bound of 16 the whole cut needs at least 640 points, so a coarse curve cannot meet
      // the bound by itself.
      EXPECT_GE(all.size(), 40 * t.maxKept);  // the case is one where cutting pays
    }
  }
}

TEST(VisibleArc, EllipsesCutToTheBoxAsTheirWholeCut) {
  struct Case {
    std::string what;
    CWorldPoint c, m;
    double ratio, t0, t1;
    CWorldBox box;
  } const cases[] = {
      {"a long ellipse's end in the box",
       {0, 0},
       {1e7, 0},
       0.01,
       0,
       0,
       {1e7 - 100, -100, 1e7 + 100, 100}},
      {"a turned partial ellipse across the box",
       {5, 5},
       {7e6, 7e6},
       0.3,
       0.5,
       2.5,
       {-1e5, -1e5, 1e5, 1e5}},
      {"a flat ellipse (ratio 0) across the box", {0, 0}, {1e6, 0}, 0.0, 0, 0, {-10, -10, 10, 10}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    Points all, out;
    std::vector<std::size_t> ends;
    FlattenEllipse(t.c, t.m, t.ratio, t.t0, t.t1, 0.5, all);
    FlattenEllipseWithin(t.c, t.m, t.ratio, t.t0, t.t1, 0.5, t.box, out, ends);
    ExpectRunsCoverTheBox(Runs(out, ends, all), t.box);
    // Strictly fewer, so returning the whole curve as one run would fail here although it passes
    // the coverage check.
    EXPECT_LT(out.size(), all.size());
  }
}

// The three calls share out and ends without clearing them, so one check at the end catches output
// from any of them. The second call has only finite numbers, but close to the largest double.
TEST(VisibleArc, BadInputGivesNothingAsTheWholeCutDoes) {
  const double nan = std::nan("");
  Points out;
  std::vector<std::size_t> ends;
  const CWorldBox box{-1, -1, 1, 1};
  FlattenAffineArcWithin({nan, 0}, {1, 0}, {0, 1}, 0, 0, 0.5, box, out, ends);
  FlattenAffineArcWithin({0, 0}, {1e308, 0}, {0, 1e308}, 0, 1, 0.5, box, out, ends);
  FlattenEllipseWithin({0, 0}, {1, 0}, nan, 0, 0, 0.5, box, out, ends);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(ends.empty());
}

}  // namespace

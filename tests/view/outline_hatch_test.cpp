// Hatches as outlines: arc and elliptic arc edges against ezdxf's reading of the same
// edges (hatch_edge_cases.inc, made by make_hatch_edge_cases.py), under similar and
// uneven maps and the extrusion's mirror; polyline paths with bulges; spline edges;
// runs joined edge to edge; grips; hostile records.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "geometry/curves/Flatten.h"
#include "view/emit/Hatch.h"
#include "view/outline/Curves.h"
#include "view/outline/Hatch.h"

using view_detail::COutlineParams;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
using Pts = std::vector<CWorldPoint>;

// One row of the included table. For type 2, r is the radius and mx, my are not used by the
// checks; for the elliptic rows mx, my is the major axis as a vector from the centre and r the
// ratio of minor to major axis. a0 and a1 go into the edge unchanged.
struct EdgeCase {
  int type;
  double cx, cy, mx, my, r, a0, a1;
  bool ccw;
  CWorldPoint start, end;  // ezdxf's, counter-clockwise
  std::vector<CWorldPoint> along;
};
const EdgeCase kCases[] = {
#include "hatch_edge_cases.inc"
};

// Collects what ForEachRun hands to its callback, one vector a run. The points are copied because
// the callback gets only a pointer and a count, and the tests look at the runs after the walk has
// ended.
std::vector<Pts> Runs(const CHatch& h, const COutlineParams& p) {
  std::vector<Pts> runs;
  view_detail::ForEachRun(
      h, p, [&](const CWorldPoint* pts, std::size_t n) { runs.emplace_back(pts, pts + n); });
  return runs;
}

// Projects p onto the line through a and b and clamps the parameter to 0..1, so past an end the
// distance is to that end point. For p (13,-4) and the segment (0,0)-(10,0), t is 1.3, clamped to
// 1, and the distance 5. A segment of no length takes t = 0, the distance to a.
double SegmentDistance(CWorldPoint p, CWorldPoint a, CWorldPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
  t = std::fmax(0.0, std::fmin(1.0, t));
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}
// Distance to the nearest chord of the run. A run of fewer than two points has no chord and gives
// HUGE_VAL, so a check against a tolerance fails on it instead of passing by accident.
double RunDistance(CWorldPoint p, const Pts& run) {
  double best = HUGE_VAL;
  for (std::size_t i = 0; i + 1 < run.size(); ++i)
    best = std::fmin(best, SegmentDistance(p, run[i], run[i + 1]));
  return best;
}

// Carries a table row into the record's fields: the centre goes to x0, y0 and the major axis to
// x1, y1. The axis stays relative to the centre; it is not an end point in drawing coordinates.
CHatchEdge EdgeOf(const EdgeCase& c) {
  CHatchEdge e;
  e.type = c.type;
  e.x0 = c.cx;
  e.y0 = c.cy;
  e.x1 = c.mx;
  e.y1 = c.my;
  e.r = c.r;
  e.a0 = c.a0;
  e.a1 = c.a1;
  e.ccw = c.ccw;
  return e;
}

CHatch OneEdge(const CHatchEdge& e) {
  CHatch h;
  h.paths.emplace_back();
  h.paths[0].edges.push_back(e);
  return h;
}

TEST(OutlineHatchTest, ArcAndEllipticEdgesFollowEzdxfsReading) {
  // Scales x and y by different factors together with a turn, so a circle becomes a tilted or
  // stretched ellipse. An arc flattened as if its image were still a circle would fail the checks
  // below.
  const CAffine2 uneven = CAffine2::Scale(100.0, 40.0) * CAffine2::Rotate(0.6, 0.8);
  for (const EdgeCase& c : kCases) {
    for (const double z : {1.0, -1.0}) {
      for (const CAffine2& m : {CAffine2::Scale(100.0, 100.0), uneven}) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " 50=" << c.a0 << " 51=" << c.a1
                                        << " ccw " << c.ccw << " z " << z << " a " << m.a);
        CHatch h = OneEdge(EdgeOf(c));
        h.extrusionZ = z;
        const double tol = 0.5;
        const std::vector<Pts> runs = Runs(h, {m, tol, 1.0});
        // Fatal, as runs[0] is read next; the same holds for the size check before front and back.
        ASSERT_EQ(runs.size(), 1u);
        const Pts& run = runs[0];
        ASSERT_GE(run.size(), 2u);
        // Where a point of the record should land: a negative extrusion negates x first, in the
        // record's coordinates, and the map comes after. With the turned map the other order would
        // give a different point.
        auto place = [&](CWorldPoint p) { return m.Map(z < 0.0 ? -p.x : p.x, p.y); };
        // A clockwise edge runs from ezdxf's end to its start.
        const CWorldPoint from = place(c.ccw ? c.start : c.end),
                          to = place(c.ccw ? c.end : c.start);
        EXPECT_NEAR(run.front().x, from.x, 1e-7);
        EXPECT_NEAR(run.front().y, from.y, 1e-7);
        EXPECT_NEAR(run.back().x, to.x, 1e-7);
        EXPECT_NEAR(run.back().y, to.y, 1e-7);
        // ezdxf's points along the edge lie within the tolerance of the run.
        for (const CWorldPoint& q : c.along) EXPECT_LE(RunDistance(place(q), run), tol * 1.000001);
        // And every point of the run is on the exact curve (checked in the ellipse's frame).
        const double mx = c.type == 2 ? c.r : c.mx, my = c.type == 2 ? 0.0 : c.my;
        // An arc is checked as an ellipse with major axis (r, 0) and ratio 1, so one formula
        // serves both types.
        const double ratio = c.type == 2 ? 1.0 : c.r;
        // Map gives x' = a x + c y + e and y' = b x + d y + f; the lines below solve this for x
        // and y. Neither map here has a zero determinant: 100 * 100 and 100 * 40.
        const double det = m.a * m.d - m.b * m.c;
        for (const CWorldPoint& p : run) {
          // Back to the record's coordinates.
          const double px = p.x - m.e, py = p.y - m.f;
          double x = (m.d * px - m.c * py) / det, y = (-m.b * px + m.a * py) / det;
          if (z < 0.0) x = -x;
          const double dx = x - c.cx, dy = y - c.cy;
          const double l2 = mx * mx + my * my;
          // Coordinates along the major and minor axes, each divided by its half length, so that
          // the ellipse becomes the unit circle. With major axis (3,0) and ratio 0.5, the point
          // (0,1.5) from the centre gives u = 0 and v = 4.5 / (9 * 0.5) = 1. Only the run's
          // vertices lie on the curve; its chords are covered by the distance check above.
          const double u = (dx * mx + dy * my) / l2, v = (-dx * my + dy * mx) / (l2 * ratio);
          EXPECT_NEAR(u * u + v * v, 1.0, 1e-9);
        }
        // The grip is the edge's start, in the record's (mirrored) coordinates.
        std::vector<CWorldPoint> grips;
        view_detail::ForEachGrip(h, [&](double x, double y) { grips.push_back({x, y}); });
        ASSERT_EQ(grips.size(), 1u);
        // The grip follows the edge's own direction, so a clockwise edge has it at ezdxf's end.
        // The map plays no part: grips come in drawing units.
        const CWorldPoint s = c.ccw ? c.start : c.end;
        EXPECT_NEAR(grips[0].x, z < 0.0 ? -s.x : s.x, 1e-9);
        EXPECT_NEAR(grips[0].y, s.y, 1e-9);
      }
    }
  }
}

TEST(OutlineHatchTest, PolylinePathsWithBulgesUnderAnyMap) {
  CHatch h;
  CHatchPath path;
  path.isPolyline = true;
  path.closed = true;
  // A slot: two straight sides and two half circles (bulge 1 and -1 would be a bow tie;
  // both +1 give the rounded slot, counter-clockwise).
  path.vx = {0.0, 10.0, 10.0, 0.0};
  path.vy = {0.0, 0.0, 4.0, 4.0};
  // A bulge is the tangent of a quarter of the arc's angle, so 1 is a half circle. It belongs to
  // the segment that starts at its vertex: the second bends (10,0)-(10,4) about (10,2), the fourth
  // bends the closing segment (0,4)-(0,0) about (0,2).
  path.bulges = {0.0, 1.0, 0.0, 1.0};
  h.paths.push_back(path);
  // Similar maps, plain, turned and mirrored, keep the half circles circular; the uneven ones turn
  // them into ellipses. The mirror also reverses the sense in which an arc runs, as does the
  // negative extrusion, and the two together cancel out.
  const CAffine2 maps[] = {CAffine2::Scale(100.0, 100.0),
                           CAffine2::Rotate(0.8, 0.6) * CAffine2::Scale(50.0, 50.0),
                           CAffine2::Scale(-100.0, 100.0), CAffine2::Scale(100.0, 30.0),
                           CAffine2{100.0, 20.0, 35.0, 60.0, 7.0, -3.0}};
  for (const CAffine2& m : maps) {
    for (const double z : {1.0, -1.0}) {
      SCOPED_TRACE(testing::Message() << m.a << " " << m.b << " " << m.c << " z " << z);
      h.extrusionZ = z;
      const double tol = 0.25;
      const std::vector<Pts> runs = Runs(h, {m, tol, 1.0});
      ASSERT_EQ(runs.size(), 1u);
      const Pts& run = runs[0];
      auto place = [&](double x, double y) { return m.Map(z < 0.0 ? -x : x, y); };
      // Closed, through every vertex exactly.
      EXPECT_EQ(run.front().x, run.back().x);
      EXPECT_EQ(run.front().y, run.back().y);
      for (std::size_t i = 0; i < 4; ++i) {
        const CWorldPoint v = place(path.vx[i], path.vy[i]);
        bool found = false;
        // Compared without a tolerance, so the ends of an arc must be the mapped vertices and not
        // points rounded from its centre and angle.
        for (const CWorldPoint& p : run) found = found || (p.x == v.x && p.y == v.y);
        EXPECT_TRUE(found) << "vertex " << i;
      }
      // The half circles: every point on them, and the exact arcs within tol of the run.
      for (const CWorldPoint centre : {CWorldPoint{10.0, 2.0}, CWorldPoint{0.0, 2.0}}) {
        // Turns the half circle outwards. On the right t runs from (10,0) through (12,2) to
        // (10,4); on the left the sign flips both terms, giving (0,4) through (-2,2) to (0,0).
        const double side = centre.x > 5.0 ? 1.0 : -1.0;
        for (int k = 0; k <= 64; ++k) {
          const double t = -kPi / 2 + kPi * k / 64.0;
          const CWorldPoint q =
              place(centre.x + side * 2.0 * std::cos(t), centre.y + side * 2.0 * std::sin(t));
          EXPECT_LE(RunDistance(q, run), tol * 1.000001);
        }
      }
      // The arcs bulge outwards: no point lies more than the radius past the straight sides.
      CWorldPoint lo, hi;
      // The slot reaches from x = -2 to 12, or from -12 to 2 when mirrored. Bounds taken from the
      // vertices alone would stop at 0 and -10 and fail here.
      ASSERT_TRUE(view_detail::LocalBounds(h, &lo, &hi));
      EXPECT_LE(lo.x, z < 0.0 ? -12.0 : -2.0);
    }
  }
  // Open path: no closing segment; grips on every vertex.
  h.paths[0].closed = false;
  h.extrusionZ = 1.0;
  const std::vector<Pts> open = Runs(h, {CAffine2::Scale(100.0, 100.0), 0.5, 1.0});
  ASSERT_EQ(open.size(), 1u);
  // The last vertex (0,4) times 100. Its bulge of 1 has no segment to bend once the path is open.
  EXPECT_EQ(open[0].back().x, 0.0);
  EXPECT_EQ(open[0].back().y, 400.0);
  int grips = 0;
  view_detail::ForEachGrip(h, [&](double, double) { ++grips; });
  EXPECT_EQ(grips, 4);
}

TEST(OutlineHatchTest, SplineEdgesAndJoinedRuns) {
  CHatchEdge spline;
  spline.type = CHatchEdge::kSpline;
  spline.degree = 2;
  spline.rational = true;
  // Three control points of degree 2 take 3 + 2 + 1 = 6 knots. The tripled ends make the curve
  // start on the first control point and end on the last, (0,10), exactly where the next edge
  // begins; that is what lets the runs join.
  spline.knots = {0, 0, 0, 1, 1, 1};
  spline.ctrlX = {10.0, 10.0, 0.0};
  spline.ctrlY = {0.0, 10.0, 10.0};
  spline.weights = {1.0, std::sqrt(0.5), 1.0};  // a quarter circle of radius 10
  CHatchEdge down;
  down.type = CHatchEdge::kLine;
  down.x0 = 0.0, down.y0 = 10.0, down.x1 = 0.0, down.y1 = 0.0;
  CHatchEdge back;
  back.type = CHatchEdge::kLine;
  back.x0 = 0.0, back.y0 = 0.0, back.x1 = 10.0, back.y1 = 0.0;
  CHatch h;
  h.paths.emplace_back();
  h.paths[0].edges = {spline, down, back};
  const CAffine2 m = CAffine2::Scale(100.0, 100.0);
  const std::vector<Pts> runs = Runs(h, {m, 0.5, 1.0});
  ASSERT_EQ(runs.size(), 1u);  // edge to edge: one closed run
  const Pts& run = runs[0];
  // The spline's part is FlattenNurbs of the mapped control points.
  std::vector<double> xs = {1000.0, 1000.0, 0.0}, ys = {0.0, 1000.0, 1000.0};
  // Holds bare pointers into spline, xs and ys, which must stay alive and unresized until
  // FlattenNurbs returns.
  CNurbsInput in;
  in.degree = 2;
  in.knots = spline.knots.data();
  in.knotCount = 6;
  in.weights = spline.weights.data();
  in.x = xs.data();
  in.y = ys.data();
  in.pointCount = 3;
  Pts curve;
  FlattenNurbs(in, 0.5, curve);
  // Joints are stored once: the curve already ends at the start of down, so the two lines add only
  // their end points, (0,0) and (1000,0).
  ASSERT_EQ(run.size(), curve.size() + 2);
  for (std::size_t i = 0; i < curve.size(); ++i) {
    EXPECT_EQ(run[i].x, curve[i].x);
    EXPECT_EQ(run[i].y, curve[i].y);
    EXPECT_NEAR(std::hypot(run[i].x, run[i].y), 1000.0, 1e-9);
  }
  EXPECT_EQ(run.back().x, 1000.0);
  EXPECT_EQ(run.back().y, 0.0);
  // A gap between edges starts a new run; fit points alone give the viewer's cubic through
  // them, as a SPLINE entity with those fit points is drawn.
  CHatchEdge fit;
  // Has neither control points nor knots. It starts at (50,0) while the edge before it ends at
  // (10,0), hence the gap.
  fit.type = CHatchEdge::kSpline;
  fit.fitX = {50.0, 52.0, 55.0};
  fit.fitY = {0.0, 3.0, 1.0};
  h.paths[0].edges.push_back(fit);
  const std::vector<Pts> two = Runs(h, {m, 0.5, 1.0});
  ASSERT_EQ(two.size(), 2u);
  const Pts& cubic = two[1];
  ASSERT_GT(cubic.size(), 3u);
  EXPECT_NEAR(cubic.front().x, 5000.0, 1e-3);
  EXPECT_NEAR(cubic.front().y, 0.0, 1e-3);
  EXPECT_NEAR(cubic.back().x, 5500.0, 1e-3);
  EXPECT_NEAR(cubic.back().y, 100.0, 1e-3);
  // Measured to the run's vertices, not its chords, so the middle fit point (52,3) must be matched
  // by a vertex near (5200,300).
  double nearest = 1e300;
  for (const CWorldPoint& q : cubic)
    nearest = std::min(nearest, std::hypot(q.x - 5200.0, q.y - 300.0));
  EXPECT_LT(nearest, 1e-2);
  CSpline asEntity;
  asEntity.fitCount = 3;
  for (int j = 0; j < 3; ++j) {
    asEntity.fitX[j] = fit.fitX[j];
    asEntity.fitY[j] = fit.fitY[j];
  }
  std::vector<CWorldPoint> entityRun;
  view_detail::ForEachRun(asEntity, {m, 0.5, 1.0},
                          [&](const CWorldPoint* p, std::size_t n) { entityRun.assign(p, p + n); });
  ASSERT_EQ(entityRun.size(), cubic.size());
  for (std::size_t i = 0; i < cubic.size(); ++i) {
    EXPECT_EQ(entityRun[i].x, cubic[i].x);
    EXPECT_EQ(entityRun[i].y, cubic[i].y);
  }
  // Grips: each edge's start.
  std::vector<CWorldPoint> grips;
  // The spline gives its first control point, and the edge with only fit points its first fit
  // point.
  view_detail::ForEachGrip(h, [&](double x, double y) { grips.push_back({x, y}); });
  ASSERT_EQ(grips.size(), 4u);
  EXPECT_NEAR(grips[0].x, 10.0, 1e-12);
  EXPECT_NEAR(grips[0].y, 0.0, 1e-12);
  EXPECT_EQ(grips[1].y, 10.0);
  EXPECT_EQ(grips[3].x, 50.0);
}

TEST(OutlineHatchTest, HostileHatchesGiveFiniteBoundedRuns) {
  const double values[] = {kNaN, 1e300, -1e300, std::numeric_limits<double>::infinity(), 0.0};
  CHatch h;
  // Puts one bad value at a time into an otherwise ordinary edge, for each edge type and field, so
  // a failure can't hide behind another bad field. Zero is among the values because it makes radii
  // and axes vanish.
  for (const double v : values) {
    for (int type = 1; type <= 4; ++type) {
      for (int field = 0; field < 6; ++field) {
        CHatchEdge e;
        e.type = type;
        e.x0 = 1.0, e.y0 = 2.0, e.x1 = 3.0, e.y1 = 1.0, e.r = 0.5, e.a0 = 10.0, e.a1 = 200.0;
        e.ctrlX = {0.0, 1.0, 2.0, 3.0};
        e.ctrlY = {0.0, 1.0, 0.0, 1.0};
        // Points into e and its vectors, so it is built anew for each edge and used before e is
        // copied into the path.
        double* f[] = {&e.x0, &e.y1, &e.r, &e.a0, &e.ctrlX[1], &e.ctrlY[3]};
        *f[field] = v;
        // Eight knots suit four control points at degree 3. Only this field gives the edge knots;
        // in the other rounds the control points come without any.
        if (field == 5) e.knots = {0, 0, 0, 0, v, 1, 1, 1};
        CHatchPath path;
        path.edges.push_back(e);
        h.paths.push_back(path);
      }
    }
    CHatchPath poly;
    poly.isPolyline = true;
    poly.vx = {0.0, v, 4.0};
    poly.vy = {0.0, 1.0, v};
    poly.bulges = {v, 1.0, 1e300};
    h.paths.push_back(poly);
  }
  h.paths.emplace_back();  // an empty edge path
  CHatchPath emptyPoly;
  emptyPoly.isPolyline = true;
  h.paths.push_back(emptyPoly);
  CHatchEdge bad;
  bad.type = 99;  // no such edge
  h.paths.back().edges.push_back(bad);
  for (const double z : {1.0, -1.0}) {
    h.extrusionZ = z;
    CWorldPoint lo, hi;
    ASSERT_TRUE(view_detail::LocalBounds(h, &lo, &hi));
    ASSERT_TRUE(std::isfinite(lo.x) && std::isfinite(hi.x) && std::isfinite(lo.y) &&
                std::isfinite(hi.y));
    // The second set squeezes y and has NaN as its tolerance: a comparison with NaN is false, so a
    // flattening loop that waits for the error to drop below it might not end.
    for (const COutlineParams& p : {COutlineParams{CAffine2::Scale(100.0, 100.0), 0.5, 1.0},
                                    COutlineParams{CAffine2::Scale(100.0, 3.0), kNaN, 1.0}}) {
      std::size_t points = 0;
      view_detail::ForEachRun(h, p, [&](const CWorldPoint* pts, std::size_t n) {
        points += n;
        for (std::size_t k = 0; k < n; ++k) {
          // A failed ASSERT leaves only this lambda, so the remaining runs are still visited.
          ASSERT_TRUE(std::isfinite(pts[k].x) && std::isfinite(pts[k].y));
          const CWorldPoint l = p.m.Map(lo), u = p.m.Map(hi);
          if (std::isfinite(l.x) && std::isfinite(u.x)) {
            // The slack grows with the coordinate, since rounding does too: at 1e6 it is about 1,
            // near 0 it is 0.001. The fmin and fmax keep the order right if the mapped corners
            // swap.
            EXPECT_GE(pts[k].x, std::fmin(l.x, u.x) - 1e-6 * std::fabs(l.x) - 1e-3);
            EXPECT_LE(pts[k].x, std::fmax(l.x, u.x) + 1e-6 * std::fabs(u.x) + 1e-3);
            EXPECT_GE(pts[k].y, std::fmin(l.y, u.y) - 1e-6 * std::fabs(l.y) - 1e-3);
            EXPECT_LE(pts[k].y, std::fmax(l.y, u.y) + 1e-6 * std::fabs(u.y) + 1e-3);
          }
        }
      });
      // Dropping every doubtful path would pass all the checks above; this one demands that
      // something is still drawn.
      EXPECT_GT(points, 100u);
    }
  }
  // Nothing at all: no bounds, no runs.
  CHatch none;
  // Three paths with neither edges nor vertices. LocalBounds reports this by its return value, so
  // callers must test it before they use lo and hi.
  none.paths.resize(3);
  CWorldPoint lo, hi;
  EXPECT_FALSE(view_detail::LocalBounds(none, &lo, &hi));
  EXPECT_TRUE(Runs(none, {CAffine2::Scale(100.0, 100.0), 0.5, 1.0}).empty());
}

TEST(OutlineHatchTest, ManyHugeArcsStayWithinThePointBudget) {
  CHatch h;
  h.paths.emplace_back();
  CHatchEdge arc;
  arc.type = CHatchEdge::kArc;
  // Mapped, the radius is 1e8; a chord within 1e-3 of such an arc spans about 9e-6 radians, which
  // would take some 700000 chords an arc.
  arc.r = 1e6;
  arc.a0 = 0.0;
  arc.a1 = 359.0;
  h.paths[0].edges.assign(2000, arc);
  std::size_t points = 0;
  view_detail::ForEachRun(h, {CAffine2::Scale(100.0, 100.0), 1e-3, 1.0},
                          [&](const CWorldPoint*, std::size_t n) { points += n; });
  // Each arc alone would take the most chords an arc may have.
  EXPECT_GT(points, view_detail::kMaxHatchPoints / 2);
  // The budget may be passed by one full arc, begun while some of it was left, and by two points
  // for each of the 2000 edges.
  EXPECT_LE(points, view_detail::kMaxHatchPoints + kMaxArcSegments + 2 * 2000 + 2);
}

// Stands in for a drawing target and writes each call down as text, M, L or K with its pixel, so
// that one comparison checks the calls, their coordinates and their order.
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

TEST(OutlineHatchTest, EmitCullsPathByPathAndMarksEveryGrip) {
  view_detail::CPaintContext ctx;
  ctx.map = CViewMapping{10.0, 0.0, 0.0, 100, nullptr};  // 10 hundredths a pixel
  ctx.clientW = 100;
  CHatch h;
  for (const double x0 : {1.0, 300.0}) {  // the second path lies outside the image
    CHatchPath path;
    path.isPolyline = true;
    path.vx = {x0, x0 + 4.0, x0 + 4.0};
    path.vy = {1.0, 1.0, 5.0};
    h.paths.push_back(path);
  }
  CallSink sink;
  view_detail::Emit(h, ctx, sink);
  // Pixels are hundredths / 10, with rows counted from the top of 100: (1,1) gives 10 and 100 - 10
  // = 90. The outside path yields no M or L, yet its markers at 3000 and beyond are emitted, and
  // the markers follow after the lines.
  const std::vector<std::string> want = {"M 10,90",   "L 50,90",  "L 50,50", "L 10,90",
                                         "K 10,90",   "K 50,90",  "K 50,50", "K 3000,90",
                                         "K 3040,90", "K 3040,50"};
  EXPECT_EQ(sink.calls, want);
}

}  // namespace

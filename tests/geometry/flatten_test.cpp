// Bulge arcs, ellipses and NURBS cut into chords: the points lie on the curve, every
// chord stays within tol of it, the ends are where the entity says, and hostile input
// gives a bounded, finite result.
#include "geometry/curves/Flatten.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

using Points = std::vector<CWorldPoint>;

// hypot does not square into overflow, so distances between points near 1e300 stay finite.
double Dist(CWorldPoint a, CWorldPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Distance from q to the segment a-b.
double SegDist(CWorldPoint q, CWorldPoint a, CWorldPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  // t is the foot of the perpendicular as a fraction of the segment: for q (3, 4) on (0, 0)-(10,
  // 0) it is 30 / 100 = 0.3 and the distance is 4. A segment of no length takes t = 0, which
  // avoids 0 / 0, and the clamp sends a foot beyond either end back to that end.
  double t = len2 > 0 ? ((q.x - a.x) * dx + (q.y - a.y) * dy) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return Dist(q, {a.x + t * dx, a.y + t * dy});
}

double PolyDist(CWorldPoint q, const Points& poly) {
  // An empty polyline stays infinitely far away, so a curve that produced nothing cannot pass a
  // tolerance check.
  double best = kInf;
  for (std::size_t i = 0; i + 1 < poly.size(); ++i)
    best = std::min(best, SegDist(q, poly[i], poly[i + 1]));
  if (poly.size() == 1) best = Dist(q, poly[0]);
  return best;
}

// The larger of: the farthest a dense sample of the curve lies from the polyline, and
// the farthest a chord's midpoint lies from the dense sample. Both are within tol when
// the chords follow the curve.
double ChordError(const Points& dense, const Points& poly) {
  double worst = 0;
  for (const CWorldPoint& q : dense) worst = std::max(worst, PolyDist(q, poly));
  // The first loop alone would accept a polyline that covers the curve and also strays from it;
  // the chord midpoints catch the stray part.
  for (std::size_t i = 0; i + 1 < poly.size(); ++i) {
    const CWorldPoint mid{0.5 * (poly[i].x + poly[i + 1].x), 0.5 * (poly[i].y + poly[i + 1].y)};
    worst = std::max(worst, PolyDist(mid, dense));
  }
  return worst;
}

// True for an empty list, so a test that needs points must check for them separately.
bool AllFinite(const Points& pts) {
  return std::all_of(pts.begin(), pts.end(),
                     [](CWorldPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

// Stricter than ==: 0.0 and -0.0 differ. Used where a point must be the very value given or
// computed, not one that is merely close.
bool SameBits(CWorldPoint a, CWorldPoint b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// ---------------------------------------------------------------- bulge arcs

struct BulgeCase {
  const char* name;
  CWorldPoint p0, p1;
  // The bulge is the tangent of a quarter of the arc's angle, positive for counter-clockwise: 1 is
  // a half turn, tan(pi / 8) a quarter turn.
  double bulge, tol;
};

// The arc's centre and radius, from the bulge's textbook formulas (sagitta b * c / 2).
void ArcOf(const BulgeCase& c, CWorldPoint* centre, double* radius) {
  // Divides by the chord and by the sagitta, so the ends must differ and the bulge must not be 0.
  // For the half turn from -1000 to 1000 both chord / 2 and sag are 1000, so r = (1e6 + 1e6) /
  // 2000 = 1000.
  const double dx = c.p1.x - c.p0.x, dy = c.p1.y - c.p0.y, chord = std::hypot(dx, dy);
  const double sag = c.bulge * chord / 2;
  const double r = (chord * chord / 4 + sag * sag) / (2 * std::fabs(sag));
  // Negative for more than a half turn, which moves the centre to the other side of the chord.
  // With chord 10 and bulge 50, sag is 250, r is 125.05 and toCentre is -124.95.
  const double toCentre = r - std::fabs(sag);      // from the chord's middle, signed below
  const double nx = -dy / chord, ny = dx / chord;  // left normal
  const double side = c.bulge > 0 ? 1 : -1;
  // b > 0 turns counter-clockwise, bulging right of p0 -> p1: the centre lies left
  // when the arc is under a half turn (sagitta below the radius), right when over one.
  const double k = side * toCentre;
  *centre = {(c.p0.x + c.p1.x) / 2 + k * nx, (c.p0.y + c.p1.y) / 2 + k * ny};
  *radius = r;
}

TEST(FlattenBulge, ArcsFollowTheCircleWithinTol) {
  const BulgeCase cases[] = {
      {"half turn ccw", {-1000, 0}, {1000, 0}, 1.0, 0.5},
      {"half turn cw", {-1000, 0}, {1000, 0}, -1.0, 0.5},
      {"quarter", {0, 0}, {1000, 1000}, std::tan(kPi / 8), 0.5},
      {"three quarters", {300, 200}, {-400, 900}, std::tan(3 * kPi / 8), 0.25},
      {"shallow", {0, 0}, {100000, 0}, 0.01, 0.5},
      {"near full turn", {0, 0}, {10, 0}, 50.0, 0.5},
      {"coarse tol", {0, 0}, {1000, 0}, -0.7, 300.0},
      {"fine tol", {5e6, -3e6}, {5.002e6, -3e6}, 0.4, 1e-4},
  };
  for (const BulgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Points out;
    FlattenBulge(c.p0, c.p1, c.bulge, c.tol, out);
    ASSERT_FALSE(out.empty());
    ASSERT_LE(out.size(), static_cast<std::size_t>(kMaxArcSegments));
    EXPECT_TRUE(SameBits(out.back(), c.p1));
    CWorldPoint centre;
    double r;
    ArcOf(c, &centre, &r);
    // FlattenBulge appends the points after p0 but not p0 itself, so it is put back here to form
    // the first chord.
    Points poly{c.p0};
    poly.insert(poly.end(), out.begin(), out.end());
    // The signed sum of the angles seen from the centre. Points can all lie on the circle and
    // still run the wrong way or cover the wrong part of it; this total shows that.
    double turned = 0;
    for (std::size_t i = 0; i + 1 < poly.size(); ++i) {
      EXPECT_NEAR(Dist(poly[i], centre), r, 1e-9 * r + 1e-9);
      // The chord's sagitta: the radius less the centre's distance from the chord.
      const double sagitta = r - SegDist(centre, poly[i], poly[i + 1]);
      EXPECT_LT(sagitta, c.tol);
      const double ax = poly[i].x - centre.x, ay = poly[i].y - centre.y;
      const double bx = poly[i + 1].x - centre.x, by = poly[i + 1].y - centre.y;
      // atan2 of cross and dot gives the signed angle between the two radii, within a half turn
      // either way, so the sum holds only while no single chord spans more than that.
      turned += std::atan2(ax * by - ay * bx, ax * bx + ay * by);
    }
    EXPECT_NEAR(turned, 4 * std::atan(c.bulge), 1e-9);
    // No more chords than needed: one chord fewer would miss tol.
    const double n = static_cast<double>(out.size());
    // With one chord there is no smaller count to compare, and n - 1 would divide by zero.
    if (n > 1) {
      // A chord over angle a has sagitta r * (1 - cos(a / 2)). In the coarse case one chord would
      // have sagitta 0.7 * 1000 / 2 = 350, over the tolerance of 300, so two chords are justified.
      EXPECT_GE(r * (1 - std::cos(std::fabs(turned) / (n - 1) / 2)), c.tol);
    }
  }
}

TEST(FlattenBulge, HalfTurnOfRadius1000AtHalfAHundredthTakes50Chords) {
  // 4 asin(sqrt(0.5 / 2000)) = 0.06325 rad a chord: pi / 0.06325 = 49.7.
  Points out;
  FlattenBulge({-1000, 0}, {1000, 0}, 1.0, 0.5, out);
  EXPECT_EQ(out.size(), 50u);
  // Point 25 of 50 is the bottom: counter-clockwise from the left end runs below.
  EXPECT_NEAR(out[24].x, 0.0, 1e-9);
  // Index 24 holds point 25 because out does not begin with p0.
  EXPECT_NEAR(out[24].y, -1000.0, 1e-9);
}

TEST(FlattenBulge, StraightAndDegenerateSegmentsGiveJustTheEnd) {
  const CWorldPoint p0{10, 20}, p1{30, -40};
  const double bulges[] = {0.0, -0.0, kNaN, kInf, -kInf, 1e-320};
  for (double b : bulges) {
    // A point already in the vector shows that the function appends: the old entry must survive
    // and exactly one be added.
    Points out{{1, 1}};
    FlattenBulge(p0, p1, b, 0.5, out);
    ASSERT_EQ(out.size(), 2u) << b;
    EXPECT_TRUE(SameBits(out[1], p1));
  }
  // With no chord there is no radius to work from, so even a huge bulge gives only the end point.
  for (double b : {1.0, 1e300}) {  // coincident ends
    Points out;
    FlattenBulge(p0, p0, b, 0.5, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(SameBits(out[0], p0));
  }
  Points out;  // ends past the double range
  // Both ends are finite, but their difference, 2e308, is infinite as a double.
  FlattenBulge({-1e308, 0}, {1e308, 0}, 1.0, 0.5, out);
  EXPECT_EQ(out.size(), 1u);
}

// A tolerance of zero, below zero, NaN or far too small leads to the cap on chords, while an
// infinite one leads to a single chord. A bulge of 1e-200 over a chord of 1000 has a sagitta of
// 5e-198, so one chord is enough there as well.
TEST(FlattenBulge, HostileBulgesAndTolerancesStayBoundedAndFinite) {
  struct Case {
    CWorldPoint p0, p1;
    double bulge, tol;
    std::size_t count;  // 0: only bounded
  } cases[] = {
      {{0, 0}, {100, 0}, 1e300, 0.5, kMaxArcSegments},
      {{0, 0}, {100, 0}, -1e300, 0.5, kMaxArcSegments},
      {{0, 0}, {1000, 0}, 1.0, 0.0, kMaxArcSegments},
      {{0, 0}, {1000, 0}, 1.0, -3.0, kMaxArcSegments},
      {{0, 0}, {1000, 0}, 1.0, kNaN, kMaxArcSegments},
      {{0, 0}, {1000, 0}, 1.0, 1e-300, kMaxArcSegments},
      {{0, 0}, {1000, 0}, 1.0, kInf, 1},
      {{0, 0}, {1000, 0}, 1e-200, 0.5, 1},
      {{-1e307, 0}, {1e307, 0}, 1.0, 0.5, kMaxArcSegments},
      {{0, 0}, {1e-300, 1e-300}, 3.0, 0.0, kMaxArcSegments},
      {{0, 0}, {1e10, 0}, 1e300, 0.5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bulge);
    Points out;
    FlattenBulge(c.p0, c.p1, c.bulge, c.tol, out);
    EXPECT_TRUE(AllFinite(out));
    EXPECT_LE(out.size(), static_cast<std::size_t>(kMaxArcSegments));
    if (c.count != 0) {
      EXPECT_EQ(out.size(), c.count);
    }
    EXPECT_TRUE(SameBits(out.back(), c.p1));
  }
  // 1e300 is a near-full turn: the arc reaches right round, about twice its radius
  // away from p0 (the radius is 100 / 4 * (b + 1 / b)).
  Points out;
  FlattenBulge({0, 0}, {100, 0}, 1e300, 0.5, out);
  double far = 0;
  for (CWorldPoint q : out) far = std::max(far, Dist(q, {0, 0}));
  // Compared as a ratio, because an absolute tolerance would mean nothing for distances around
  // 5e301.
  EXPECT_NEAR(far / (2 * 25e300), 1.0, 1e-6);
}

// ---------------------------------------------------------------- ellipses

struct EllipseCase {
  const char* name;
  CWorldPoint c, m;
  double ratio, t0, t1, tol;
  // Stored rather than taken as t1 - t0, because equal ends mean a whole turn and a t1 below t0
  // wraps: 5.0 to 1.0 sweeps 1 - 5 + 2 pi = 2.283. It is positive for a negative ratio too, where
  // the minor axis flips and t still rises.
  double sweep;  // expected counter-clockwise sweep
};

// The minor half-axis is m turned left by a quarter and scaled by ratio: (600, 800) at 0.3 gives
// (-240, 180). The brackets and the order of the products matter, since the results are compared
// bit for bit with FlattenEllipse and another grouping could round differently.
CWorldPoint EllipseAt(const EllipseCase& e, double t) {
  return {(e.c.x + e.m.x * std::cos(t)) + (e.ratio * -e.m.y) * std::sin(t),
          (e.c.y + e.m.y * std::cos(t)) + (e.ratio * e.m.x) * std::sin(t)};
}

TEST(FlattenEllipse, ChordsFollowTheEllipseFromT0ToT1) {
  // The last three cases set the limit for what counts as closed. A sweep a few 1e-15 past 2 pi
  // must not wrap to a tiny arc, one 1e-10 short is still whole, and one of 1e-6 stays a small
  // arc.
  const EllipseCase cases[] = {
      {"whole circle", {0, 0}, {1000, 0}, 1.0, 0, 2 * kPi, 0.5, 2 * kPi},
      {"whole, equal ends", {500, -200}, {600, 800}, 0.3, 1.0, 1.0, 0.5, 2 * kPi},
      {"partial rotated", {500, -200}, {600, 800}, 0.3, 0.5, 2.5, 0.5, 2.0},
      {"wraps past 2 pi", {0, 0}, {0, -2000}, 0.5, 5.0, 1.0, 0.25, 1.0 - 5.0 + 2 * kPi},
      {"ratio 0: a line", {100, 100}, {1000, 1000}, 0.0, 0.0, kPi, 0.5, kPi},
      {"ratio above 1", {0, 0}, {1000, 0}, 2.5, -1.0, 1.0, 0.5, 2.0},
      {"negative ratio runs clockwise", {0, 0}, {1000, 0}, -0.5, 0.0, 1.5, 0.5, 1.5},
      {"far parameters", {0, 0}, {1000, 0}, 0.5, 100.0, 104.0, 0.5, 4.0},
      {"coarse", {0, 0}, {1000, 0}, 0.5, 0.0, 0.0, 800.0, 2 * kPi},
      {"2 pi as %.15g writes it", {0, 0}, {1000, 0}, 0.5, 0.0, 6.28318530717959, 0.5, 2 * kPi},
      {"2 pi short by 1e-10", {0, 0}, {1000, 0}, 0.5, 1.0, 1.0 + 2 * kPi - 1e-10, 0.5, 2 * kPi},
      {"a small arc stays one", {0, 0}, {100000, 0}, 0.5, 1.0, 1.0 + 1e-6, 0.5, 1e-6},
  };
  for (const EllipseCase& e : cases) {
    SCOPED_TRACE(e.name);
    Points out;
    FlattenEllipse(e.c, e.m, e.ratio, e.t0, e.t1, e.tol, out);
    ASSERT_GE(out.size(), 2u);
    // The start point is included here, unlike in FlattenBulge, so n chords make n + 1 points.
    ASSERT_LE(out.size(), static_cast<std::size_t>(kMaxArcSegments) + 1);
    EXPECT_TRUE(SameBits(out.front(), EllipseAt(e, e.t0)));
    // The exact comparison works because the table writes its whole turns with this same
    // expression.
    const bool whole = e.sweep == 2 * kPi;
    // A whole ellipse must end on a copy of its first point. Evaluating at t0 + 2 pi would not do,
    // because the sine of the double nearest 2 pi is not exactly 0.
    if (whole)
      EXPECT_TRUE(SameBits(out.back(), out.front()));
    else
      EXPECT_TRUE(SameBits(out.back(), EllipseAt(e, e.t1)));
    Points dense;
    // For a circle of radius 1000 the samples lie 1.57 apart and their own chords are off by about
    // 0.0003, far less than the tolerance of 0.5.
    for (int i = 0; i <= 4000; ++i) dense.push_back(EllipseAt(e, e.t0 + e.sweep * i / 4000));
    EXPECT_LT(ChordError(dense, out), e.tol);
  }
}

TEST(FlattenEllipse, BadInputAppendsNothingAndHugeInputStaysBounded) {
  const double bad[] = {kNaN, kInf, -kInf};
  // Puts the bad value into one argument at a time. The five calls share one vector, so a single
  // check at the end covers them.
  for (double v : bad) {
    Points out;
    FlattenEllipse({v, 0}, {1, 0}, 0.5, 0, 1, 0.5, out);
    FlattenEllipse({0, 0}, {1, v}, 0.5, 0, 1, 0.5, out);
    FlattenEllipse({0, 0}, {1, 0}, v, 0, 1, 0.5, out);
    FlattenEllipse({0, 0}, {1, 0}, 0.5, v, 1, 0.5, out);
    FlattenEllipse({0, 0}, {1, 0}, 0.5, 0, v, 0.5, out);
    EXPECT_TRUE(out.empty());
  }
  {  // points past the double range
    Points out;
    // At t = 0 the point is centre plus axis, 1e308 + 1e308, which overflows although both are
    // finite.
    FlattenEllipse({1e308, 0}, {1e308, 0}, 0.5, 0, 1, 0.5, out);
    EXPECT_TRUE(out.empty());
  }
  for (double tol : {0.0, -1.0, kNaN, 1e-300}) {
    Points out;
    FlattenEllipse({0, 0}, {1000, 0}, 1e300, 0, 0, tol, out);
    // Equal parameters ask for the whole ellipse, and a ratio of 1e300 with such tolerances uses
    // up every chord allowed; the extra one is the start point.
    EXPECT_EQ(out.size(), static_cast<std::size_t>(kMaxArcSegments) + 1);
    EXPECT_TRUE(AllFinite(out));
  }
  Points out;  // a zero axis: the centre, twice
  FlattenEllipse({7, 8}, {0, 0}, 0.5, 0, 0, 0.5, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].x, 7);
  EXPECT_EQ(out[1].y, 8);
}

// ---------------------------------------------------------------- arcs under a map

TEST(FlattenAffineArc, PerpendicularHalfDiametersGiveTheEllipsesPoints) {
  Points a, e;
  // (-240, 180) is (600, 800) turned left by a quarter and scaled by 0.3, so both calls describe
  // one ellipse. The points are compared closely rather than by bits, since FlattenEllipse works
  // that vector out from the ratio.
  FlattenAffineArc({500, -200}, {600, 800}, {-240, 180}, 0.5, 2.5, 0.5, a);
  FlattenEllipse({500, -200}, {600, 800}, 0.3, 0.5, 2.5, 0.5, e);
  ASSERT_EQ(a.size(), e.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_NEAR(a[i].x, e[i].x, 1e-9);
    EXPECT_NEAR(a[i].y, e[i].y, 1e-9);
  }
}

TEST(FlattenAffineArc, ShearedAndMirroredArcsStayWithinTol) {
  struct Case {
    const char* name;
    CWorldPoint u, v;
    double t0, t1, tol;
  };
  const Case cases[] = {
      {"sheared", {1000, 0}, {900, 100}, 0.0, 2 * kPi, 0.5},
      {"mirrored (clockwise on the page)", {-1000, 0}, {0, 400}, 0.3, 2.0, 0.5},
      {"thin", {5000, 10}, {-5000, 0}, 1.0, 4.0, 0.25},
      {"degenerate: a line", {1000, 1000}, {2000, 2000}, 0.0, kPi, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CWorldPoint ctr{10, -20};
    // Added in this order, centre first, because the first point is compared bit for bit.
    auto at = [&](double t) {
      return CWorldPoint{ctr.x + c.u.x * std::cos(t) + c.v.x * std::sin(t),
                         ctr.y + c.u.y * std::cos(t) + c.v.y * std::sin(t)};
    };
    Points out;
    FlattenAffineArc(ctr, c.u, c.v, c.t0, c.t1, c.tol, out);
    ASSERT_GE(out.size(), 2u);
    EXPECT_TRUE(SameBits(out.front(), at(c.t0)));
    double sweep = c.t1 - c.t0;
    // The sweep used for sampling is set to a full turn when it comes within 1e-9 of one. The
    // cases here have t1 above t0, so wrapping needs no handling.
    if (sweep >= 2 * kPi - 1e-9) sweep = 2 * kPi;
    Points dense;
    for (int i = 0; i <= 4000; ++i) dense.push_back(at(c.t0 + sweep * i / 4000));
    EXPECT_LT(ChordError(dense, out), c.tol);
  }
  Points bad;
  FlattenAffineArc({kNaN, 0}, {1, 0}, {0, 1}, 0, 1, 0.5, bad);
  FlattenAffineArc({0, 0}, {kInf, 0}, {0, 1}, 0, 1, 0.5, bad);
  FlattenAffineArc({0, 0}, {1, 0}, {0, 1}, 0, kNaN, 0.5, bad);
  // Each argument is finite, but u.x + v.x is not, and this call too must append nothing.
  FlattenAffineArc({0, 0}, {1e308, 0}, {1e308, 0}, 0, 1, 0.5, bad);
  EXPECT_TRUE(bad.empty());
}

// ---------------------------------------------------------------- NURBS

// Curves and their points at 17 parameters across the domain, as ezdxf's BSpline
// evaluates them (make_nurbs_cases.py).
struct NurbsCase {
  const char* name;
  int degree;
  bool hasKnots;
  std::vector<double> knots, weights, x, y;
  bool closed;
  // The first and last t are the ends of the curve's domain, and the tests rely on that for
  // sampling and for checking end points.
  std::vector<double> t, px, py;
};

// Two tests pick a case by position, 3 and 8, and assert its name, so a case inserted before those
// shifts them and fails the assertion.
const NurbsCase kCases[] = {
#include "nurbs_cases.inc"
};

// The result only points into c, so c must outlive it. Missing knots or weights are passed as
// null.
CNurbsInput InputOf(const NurbsCase& c) {
  CNurbsInput in;
  in.degree = c.degree;
  in.knots = c.hasKnots ? c.knots.data() : nullptr;
  in.knotCount = c.hasKnots ? static_cast<std::int32_t>(c.knots.size()) : 0;
  in.weights = c.weights.empty() ? nullptr : c.weights.data();
  in.x = c.x.data();
  in.y = c.y.data();
  in.pointCount = static_cast<std::int32_t>(c.x.size());
  in.closed = c.closed;
  return in;
}

Points Dense(const CNurbsInput& in, const NurbsCase& c, int samples) {
  Points dense;
  const double lo = c.t.front(), hi = c.t.back();
  for (int i = 0; i <= samples; ++i) {
    CWorldPoint q{};
    // EXPECT rather than ASSERT, since a fatal assertion returns without a value and this function
    // has to return one.
    EXPECT_TRUE(EvaluateNurbs(in, lo + (hi - lo) * i / samples, &q));
    dense.push_back(q);
  }
  return dense;
}

TEST(Nurbs, PointsAgreeWithEzdxf) {
  for (const NurbsCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const CNurbsInput in = InputOf(c);
    ASSERT_TRUE(IsUsableNurbs(in));
    for (std::size_t i = 0; i < c.t.size(); ++i) {
      CWorldPoint q{};
      ASSERT_TRUE(EvaluateNurbs(in, c.t[i], &q));
      EXPECT_NEAR(q.x, c.px[i], 1e-9) << "t=" << c.t[i];
      EXPECT_NEAR(q.y, c.py[i], 1e-9) << "t=" << c.t[i];
    }
  }
}

TEST(Nurbs, FlattenedCurveIsWithinTolAndSpansTheDomain) {
  for (const NurbsCase& c : kCases) {
    for (double tol : {0.5, 0.01, 40.0}) {
      SCOPED_TRACE(std::string(c.name) + " tol " + std::to_string(tol));
      const CNurbsInput in = InputOf(c);
      Points out;
      FlattenNurbs(in, tol, out);
      ASSERT_GE(out.size(), 2u);
      EXPECT_NEAR(Dist(out.front(), {c.px.front(), c.py.front()}), 0.0, 1e-9);
      EXPECT_NEAR(Dist(out.back(), {c.px.back(), c.py.back()}), 0.0, 1e-9);
      EXPECT_LT(ChordError(Dense(in, c, 6000), out), tol);
      if (c.closed) {
        EXPECT_NEAR(Dist(out.front(), out.back()), 0.0, 1e-9);
      }
    }
  }
}

TEST(Nurbs, RationalCircleIsRoundAndTakesFewPoints) {
  const NurbsCase& c = kCases[3];  // the whole circle, radius 500 about (200, -300)
  ASSERT_STREQ(c.name, "rational circle");
  Points coarse, fine;
  FlattenNurbs(InputOf(c), 0.5, coarse);
  FlattenNurbs(InputOf(c), 0.005, fine);
  // Points on a rational circle lie on it exactly apart from rounding, so the radius is checked
  // far more tightly than the tolerance of the chords.
  for (CWorldPoint q : fine) EXPECT_NEAR(Dist(q, {200, -300}), 500.0, 1e-9);
  // A circle of radius 500 needs 2 pi / (4 asin(sqrt(0.5 / 1000))) = 71 chords at 0.5;
  // halving pieces of a quarter circle cannot be far off that.
  EXPECT_GE(coarse.size(), 72u);
  // A quarter needs 17.6 chords; even halving goes from 16 to 32, which makes 4 * 32 + 1 = 129
  // points, still under 144.
  EXPECT_LE(coarse.size(), 2 * 72u);
  // Sagitta grows with the square of the chord's length, so a tolerance 100 times finer takes
  // about 10 times the chords; 5 leaves room for the steps of halving.
  EXPECT_GT(fine.size(), 5 * coarse.size());
}

TEST(Nurbs, UnusableDefinitionsDrawTheControlPolygon) {
  const double x[] = {0, 100, 200, 300}, y[] = {0, 50, -50, 0};
  // Four points of degree 3 need 4 + 3 + 1 = 8 knots. Most cases below spoil one property of this
  // valid set.
  const double goodKnots[] = {0, 0, 0, 0, 1, 1, 1, 1};
  const double shortKnots[] = {0, 0, 0, 1, 1, 1, 1};
  const double falling[] = {0, 0, 0, 0, 1, 0.5, 1, 1};
  const double flat[] = {1, 1, 1, 1, 1, 1, 1, 1};
  const double nanKnot[] = {0, 0, 0, 0, kNaN, 1, 1, 1};
  const double zeroW[] = {1, 0, 1, 1}, negW[] = {1, -1, 1, 1}, nanW[] = {1, kNaN, 1, 1},
               infW[] = {1, kInf, 1, 1};
  const double nanX[] = {0, kNaN, 200, 300};
  struct Case {
    const char* name;
    int degree;
    const double* knots;
    // One case claims 9 knots for an array of 8, so the count has to be refused before the ninth
    // is read.
    int knotCount;
    const double* weights;
    const double* xs;
  } cases[] = {
      {"degree 0", 0, nullptr, 0, nullptr, x},
      {"degree = points", 4, nullptr, 0, nullptr, x},
      {"negative degree", -3, nullptr, 0, nullptr, x},
      {"knot count short", 3, shortKnots, 7, nullptr, x},
      {"knot count lies", 3, goodKnots, 9, nullptr, x},
      {"decreasing knots", 3, falling, 8, nullptr, x},
      {"empty domain", 3, flat, 8, nullptr, x},
      {"NaN knot", 3, nanKnot, 8, nullptr, x},
      {"weight 0", 3, goodKnots, 8, zeroW, x},
      {"negative weight", 3, goodKnots, 8, negW, x},
      {"NaN weight", 3, goodKnots, 8, nanW, x},
      {"inf weight", 3, goodKnots, 8, infW, x},
      {"NaN point", 3, goodKnots, 8, nullptr, nanX},
  };
  for (bool closed : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (closed ? " closed" : ""));
      CNurbsInput in;
      in.degree = c.degree;
      in.knots = c.knots;
      in.knotCount = c.knotCount;
      in.weights = c.weights;
      in.x = c.xs;
      in.y = y;
      in.pointCount = 4;
      in.closed = closed;
      EXPECT_FALSE(IsUsableNurbs(in));
      // Preset to a marker value, to show that a refused evaluation leaves the output alone.
      CWorldPoint q{3, 3};
      EXPECT_FALSE(EvaluateNurbs(in, 0.5, &q));
      EXPECT_EQ(q.x, 3);
      Points out;
      FlattenNurbs(in, 0.5, out);
      Points expected;
      // The fallback skips points that are not finite and keeps the others in order; a closed
      // curve then repeats the first point kept.
      for (int j = 0; j < 4; ++j)
        if (std::isfinite(c.xs[j])) expected.push_back({c.xs[j], y[j]});
      if (closed) expected.push_back(expected.front());
      ASSERT_EQ(out.size(), expected.size());
      for (std::size_t j = 0; j < out.size(); ++j) EXPECT_TRUE(SameBits(out[j], expected[j]));
    }
  }
  // The same points with good knots are a curve; so is the highest degree drawn.
  CNurbsInput in;
  in.degree = 3;
  in.knots = goodKnots;
  in.knotCount = 8;
  in.x = x;
  in.y = y;
  in.pointCount = 4;
  EXPECT_TRUE(IsUsableNurbs(in));
  // Two more points than the highest degree, so that degree + 1 still has enough points and only
  // the limit on the degree can refuse it.
  std::vector<double> many(kMaxNurbsDegree + 2, 1.0);
  for (std::size_t i = 0; i < many.size(); ++i) many[i] = static_cast<double>(i * i % 7);
  // knotCount still holds 8 from above; with a null pointer that count must not matter.
  in.knots = nullptr;
  in.x = in.y = many.data();
  in.pointCount = static_cast<std::int32_t>(many.size());
  in.degree = kMaxNurbsDegree;
  EXPECT_TRUE(IsUsableNurbs(in));
  in.degree = kMaxNurbsDegree + 1;
  EXPECT_FALSE(IsUsableNurbs(in));
  // No points at all: nothing.
  CNurbsInput none;
  Points out;
  FlattenNurbs(none, 0.5, out);
  EXPECT_TRUE(out.empty());
}

TEST(Nurbs, KnotsGivenAsAnEmptyVectorAreClampedUniform) {
  const NurbsCase& c = kCases[8];
  ASSERT_STREQ(c.name, "no knots");
  CNurbsInput in = InputOf(c);
  Points none, empty;
  FlattenNurbs(in, 0.5, none);
  const double somewhere[] = {1, 2, 3};
  in.knots = somewhere;  // a vector's storage with nothing in it
  in.knotCount = 0;
  EXPECT_TRUE(IsUsableNurbs(in));
  FlattenNurbs(in, 0.5, empty);
  ASSERT_EQ(empty.size(), none.size());
  for (std::size_t i = 0; i < none.size(); ++i) EXPECT_TRUE(SameBits(empty[i], none[i]));
}

TEST(Nurbs, ACurveInPartsDrawsEachPartAndJoinsThem) {
  // Degree 2 with the middle knot three times: two separate quadratic pieces,
  // (0,0)-(500,1000)-(1000,0) and (2000,0)-(2500,-1000)-(3000,0).
  const double knots[] = {0, 0, 0, 1, 1, 1, 2, 2, 2};
  const double x[] = {0, 500, 1000, 2000, 2500, 3000}, y[] = {0, 1000, 0, 0, -1000, 0};
  CNurbsInput in;
  in.degree = 2;
  in.knots = knots;
  in.knotCount = 9;
  in.x = x;
  in.y = y;
  in.pointCount = 6;
  ASSERT_TRUE(IsUsableNurbs(in));
  Points out;
  FlattenNurbs(in, 0.5, out);
  // Index of the last point before the gap. It stays 0 if no step leads straight from x <= 1000 to
  // x >= 2000, which also happens when a point was put inside the gap.
  std::size_t jump = 0;
  for (std::size_t i = 0; i + 1 < out.size(); ++i)
    if (out[i].x <= 1000 && out[i + 1].x >= 2000) jump = i;
  ASSERT_NE(jump, 0u);
  EXPECT_NEAR(Dist(out[jump], {1000, 0}), 0.0, 1e-9);
  EXPECT_NEAR(Dist(out[jump + 1], {2000, 0}), 0.0, 1e-9);
  // Each part within tol of its parabola.
  for (int part = 0; part < 2; ++part) {
    const Points poly(part == 0 ? out.begin() : out.begin() + static_cast<std::ptrdiff_t>(jump) + 1,
                      part == 0 ? out.begin() + static_cast<std::ptrdiff_t>(jump) + 1 : out.end());
    Points dense;
    for (int i = 0; i <= 2000; ++i) {
      // The weights of a quadratic Bezier piece. At t = 0.5 they are 0.25, 0.5 and 0.25, which
      // puts the first part at (500, 500).
      const double t = i / 2000.0, a = (1 - t) * (1 - t), b = 2 * t * (1 - t), c = t * t;
      // Each part owns three control points, so the second starts at index 3.
      const int o = 3 * part;
      dense.push_back(
          {a * x[o] + b * x[o + 1] + c * x[o + 2], a * y[o] + b * y[o + 1] + c * y[o + 2]});
    }
    EXPECT_LT(ChordError(dense, poly), 0.5) << part;
  }
}

TEST(Nurbs, ThreadsAndReusedScratchGiveTheSamePoints) {
  // Each case on its own first (cold scratch), then all of them interleaved with a large
  // curve on four threads at once: the points are the same bits.
  std::vector<double> bx(30000), by(30000);
  for (std::size_t i = 0; i < bx.size(); ++i) {
    bx[i] = static_cast<double>(i) * 7.0;
    by[i] = 500.0 * std::sin(static_cast<double>(i));
  }
  CNurbsInput big;
  big.x = bx.data();
  big.y = by.data();
  big.pointCount = static_cast<std::int32_t>(bx.size());
  std::vector<CNurbsInput> inputs;
  for (const NurbsCase& c : kCases) inputs.push_back(InputOf(c));
  inputs.push_back(big);
  std::vector<Points> alone;
  for (const CNurbsInput& in : inputs) {
    alone.emplace_back();
    FlattenNurbs(in, 0.05, alone.back());
  }
  // One slot per thread, sized beforehand, so the threads write without a lock and the results are
  // asserted after they end.
  std::vector<int> mismatches(4, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // t is captured by value because the loop changes it while the threads run.
    threads.emplace_back([&, t] {
      for (int round = 0; round < 5; ++round) {
        for (std::size_t k = 0; k < inputs.size(); ++k) {
          // The offset makes the threads start on different inputs: 0, 1, 2 and 3 in the first
          // round. Steps of 7 reach every input only while their number is not a multiple of 7.
          const std::size_t i = (k * 7 + static_cast<std::size_t>(t + round)) % inputs.size();
          Points out;
          FlattenNurbs(inputs[i], 0.05, out);
          // The sizes are compared first, which keeps memcmp inside both buffers.
          if (out.size() != alone[i].size() ||
              std::memcmp(out.data(), alone[i].data(), out.size() * sizeof(CWorldPoint)) != 0)
            ++mismatches[static_cast<std::size_t>(t)];
        }
      }
    });
  }
  for (std::thread& th : threads) th.join();
  for (int m : mismatches) EXPECT_EQ(m, 0);
}

TEST(Nurbs, HostileCurvesStayBoundedAndEndAtTheirEnd) {
  // 200,000 control points on a zigzag: more spans than points allowed.
  std::vector<double> x(200000), y(200000);
  for (std::size_t i = 0; i < x.size(); ++i) {
    x[i] = static_cast<double>(i) * 10.0;
    y[i] = (i % 2 == 0) ? 0.0 : 1000.0;
  }
  CNurbsInput in;
  in.x = x.data();
  in.y = y.data();
  in.pointCount = static_cast<std::int32_t>(x.size());
  for (double tol : {0.5, 0.0, kNaN, 1e-300}) {
    Points out;
    FlattenNurbs(in, tol, out);
    EXPECT_LE(out.size(), static_cast<std::size_t>(kMaxNurbsPoints));
    EXPECT_GT(out.size(), 50000u);  // every fourth span end
    EXPECT_TRUE(SameBits(out.front(), {0, 0}));
    EXPECT_TRUE(SameBits(out.back(), {x.back(), y.back()}));
  }
  // 2,000 points with a tolerance far below what doubles resolve: the budget bounds it.
  in.pointCount = 2000;
  for (double tol : {1e-300, 0.0}) {
    Points out;
    FlattenNurbs(in, tol, out);
    EXPECT_LE(out.size(), static_cast<std::size_t>(kMaxNurbsPoints));
    EXPECT_TRUE(SameBits(out.back(), {x[1999], y[1999]}));
  }
  // Degree 25 over 20,000 control points: too much work to cut every span, so the
  // curve's points at its span ends, one each.
  in.pointCount = 20000;
  in.degree = kMaxNurbsDegree;
  {
    Points out;
    FlattenNurbs(in, 0.5, out);
    // Clamped uniform knots give points - degree spans, here 20000 - 25 = 19975, and one more
    // point than spans.
    ASSERT_EQ(out.size(), static_cast<std::size_t>(20000 - kMaxNurbsDegree + 1));
    EXPECT_TRUE(SameBits(out.front(), {0, 0}));
    EXPECT_TRUE(SameBits(out.back(), {x[19999], y[19999]}));
    CWorldPoint q{};
    ASSERT_TRUE(EvaluateNurbs(in, 100.0, &q));  // clamped uniform knots: span ends 1, 2, ...
    EXPECT_NEAR(Dist(out[100], q), 0.0, 1e-9);
  }
  // Weights whose products leave the double range: the control polygon, finite.
  const double px[] = {0, 1e300, 2e300, 3e300}, py[] = {0, 1e300, -1e300, 0};
  // The second point alone gives 1e300 * 1e300, far past the double range, though the inputs are
  // all finite and the weights positive.
  const double w[] = {1e300, 1e300, 1e-300, 1};
  CNurbsInput big;
  big.x = px;
  big.y = py;
  big.weights = w;
  big.pointCount = 4;
  Points out;
  FlattenNurbs(big, 0.5, out);
  EXPECT_TRUE(AllFinite(out));
  // Needed beside the check above, which an empty result would pass.
  EXPECT_FALSE(out.empty());
  EXPECT_LE(out.size(), static_cast<std::size_t>(kMaxNurbsPoints));
}

}  // namespace

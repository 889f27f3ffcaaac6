#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "geometry/SplineCurve.h"

namespace {

constexpr std::int32_t kRendererBuffer = 65535;
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Pt {
  std::int32_t x, y;
  bool operator==(const Pt&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Pt& p) {
  return os << "(" << p.x << ", " << p.y << ")";
}

// Runs the renderer's sequence: count 0, construct, tangents, points.
std::vector<Pt> RunCurve(const std::vector<float>& xs, const std::vector<float>& ys,
                         std::int32_t capacity = kRendererBuffer) {
  std::vector<SplinePoint> buf(static_cast<std::size_t>(capacity) + 1, SplinePoint{-7, -7});
  std::int32_t count = 0;
  CSplineCurve curve(xs.data(), ys.data(), static_cast<std::int32_t>(xs.size()));
  curve.ComputeTangents();
  curve.GeneratePoints(buf.data(), &count, capacity);
  EXPECT_LE(count, capacity);
  // The slot just past the capacity is never written.
  EXPECT_EQ(buf[static_cast<std::size_t>(capacity)].x, -7);
  std::vector<Pt> out;
  for (std::int32_t i = 0; i < count; ++i) out.push_back({buf[i].x, buf[i].y});
  return out;
}

struct ExactCase {
  const char* name;
  std::vector<float> xs, ys;
  std::vector<Pt> points;
};

TEST(SplineCurve, ExactPointRuns) {
  const ExactCase cases[] = {
      {"straight 1000",
       {0, 1000},
       {0, 0},
       {{0, 0},
        {100, 0},
        {200, 0},
        {300, 0},
        {400, 0},
        {500, 0},
        {599, 0},
        {699, 0},
        {799, 0},
        {899, 0},
        {1000, 0}}},
      {"mirror",
       {0, -1000},
       {0, 0},
       {{0, 0},
        {-100, 0},
        {-200, 0},
        {-300, 0},
        {-400, 0},
        {-500, 0},
        {-599, 0},
        {-699, 0},
        {-799, 0},
        {-899, 0},
        {-1000, 0}}},
      {"diagonal, larger extent y",
       {-150, 150},
       {-250, 250},
       {{-150, -250}, {-89, -149}, {-29, -49}, {29, 49}, {89, 149}, {150, 250}}},
      {"joint emitted twice",
       {0, 300, 600},
       {0, 0, 0},
       {{0, 0}, {100, 0}, {199, 0}, {300, 0}, {300, 0}, {400, 0}, {499, 0}, {600, 0}}},
      {"step count 0 raised to 1", {0, 50}, {0, 30}, {{0, 0}, {50, 30}}},
      {"199 is one step", {0, 199}, {0, 0}, {{0, 0}, {199, 0}}},
      {"200 is two steps", {0, 200}, {0, 0}, {{0, 0}, {100, 0}, {200, 0}}},
  };
  for (const auto& c : cases) EXPECT_EQ(RunCurve(c.xs, c.ys), c.points) << c.name;
}

// Cases that hold only if the rounding rules are followed to the letter: the sample sums
// stay in double up to the truncation (in float, 10,000,599.9 would round up to a whole
// 10,000,600), and h01's first factor s' is taken before s is rounded to float.
TEST(SplineCurve, RoundingRules) {
  const struct {
    const char* name;
    std::vector<float> xs, ys;
    std::size_t count;
    int pos;  // 1-based
    Pt p;
  } cases[] = {
      {"sum in double, 1e7 off the origin", {1e7f, 1e7f + 1000}, {0, 0}, 11, 7, {10000599, 0}},
      {"sum in double at 2^24", {16777216.0f, 16778216.0f}, {0, 0}, 11, 7, {16777815, 0}},
      {"h01 from the unrounded s", {0, 2938}, {0, 0}, 30, 24, {2329, 0}},
      {"h01 from the unrounded s, 4650", {0, 4650}, {0, 0}, 47, 38, {3740, 0}},
  };
  for (const auto& c : cases) {
    const auto pts = RunCurve(c.xs, c.ys);
    ASSERT_EQ(pts.size(), c.count) << c.name;
    EXPECT_EQ(pts[static_cast<std::size_t>(c.pos - 1)], c.p) << c.name;
  }
}

TEST(SplineCurve, TenSweepsLeaveTheTangentUnconverged) {
  const float xs[] = {0, 1000}, ys[] = {0, 0};
  CSplineCurve curve(xs, ys, 2);
  curve.ComputeTangents();
  EXPECT_EQ(curve.tanX[0], 1000.48828125f);
  EXPECT_EQ(curve.tanX[1], 1000.48828125f);
  EXPECT_EQ(curve.endTanX[0], 1000.48828125f);
  EXPECT_EQ(curve.tanY[0], 0.0f);
}

TEST(SplineCurve, Square) {
  const float xs[] = {0, 1000, 1000, 0}, ys[] = {0, 0, 1000, 1000};
  CSplineCurve curve(xs, ys, 4);
  curve.ComputeTangents();
  EXPECT_EQ(curve.tanX[0], 1200.000244140625f);
  EXPECT_EQ(curve.tanX[1], 600.0001220703125f);
  EXPECT_EQ(curve.tanX[2], -600.0001220703125f);
  EXPECT_EQ(curve.tanX[3], -1200.000244140625f);

  // The single right-hand-side solve gives the same x tangents from the x system's
  // right-hand side.
  float rhs[] = {3000, 3000, -3000, -3000};
  curve.SolveTridiagonal(rhs);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(rhs[i], curve.tanX[i]) << i;

  const auto pts = RunCurve({0, 1000, 1000, 0}, {0, 0, 1000, 1000});
  ASSERT_EQ(pts.size(), 33u);
  // 1-based positions in the run.
  const struct {
    int pos;
    Pt p;
  } expected[] = {{1, {0, 0}},       {7, {676, -128}},  {11, {1000, 0}},   {12, {1000, 0}},
                  {16, {1144, 384}}, {17, {1150, 500}}, {18, {1144, 615}}, {33, {0, 1000}}};
  for (const auto& e : expected) EXPECT_EQ(pts[e.pos - 1], e.p) << "point " << e.pos;
}

TEST(SplineCurve, AppendsAfterTheCallersPoints) {
  const float xs[] = {0, 200}, ys[] = {0, 0};
  SplinePoint buf[8] = {{5, 5}, {6, 6}};
  std::int32_t count = 2;
  CSplineCurve curve(xs, ys, 2);
  curve.ComputeTangents();
  curve.GeneratePoints(buf, &count, 8);
  ASSERT_EQ(count, 5);
  EXPECT_EQ(buf[0].x, 5);
  EXPECT_EQ(buf[1].x, 6);
  EXPECT_EQ(buf[2].x, 0);
  EXPECT_EQ(buf[4].x, 200);
}

// Fewer than two fit points (a negative count included) yield nothing and touch nothing
// outside their arrays; the sanitizer build checks the latter.
TEST(SplineCurve, FewerThanTwoFitPointsYieldNothing) {
  const float xs[] = {12.5f}, ys[] = {-3.0f};
  for (std::int32_t n : {1, 0, -1, -100000}) {
    SplinePoint buf[4];
    std::int32_t count = 0;
    CSplineCurve curve(xs, ys, n);
    EXPECT_EQ(curve.pointCount, n > 0 ? n : 0);
    curve.ComputeTangents();
    curve.GeneratePoints(buf, &count, 4);
    EXPECT_EQ(count, 0) << n;
  }
}

bool Within(const std::vector<Pt>& pts, Pt lo, Pt hi) {
  for (const Pt& p : pts)
    if (p.x < lo.x || p.x > hi.x || p.y < lo.y || p.y > hi.y) return false;
  return true;
}

// A doubled fit point (zero chord) keeps the solve finite: the zero span collapses onto
// its point and the rest of the curve stays near its fit points, with no jump to (0, 0).
TEST(SplineCurve, CoincidentFitPoints) {
  const struct {
    const char* name;
    std::vector<float> xs, ys;
  } cases[] = {
      {"doubled interior", {1000, 2000, 2000, 3000}, {1000, 1000, 1000, 2000}},
      {"doubled first", {1000, 1000, 2000, 3000}, {1000, 1000, 1500, 1000}},
      {"doubled last", {1000, 2000, 3000, 3000}, {1000, 1500, 1000, 1000}},
      {"tripled", {1000, 2000, 2000, 2000, 3000}, {1000, 2000, 2000, 2000, 1000}},
  };
  for (const auto& c : cases) {
    const std::int32_t n = static_cast<std::int32_t>(c.xs.size());
    CSplineCurve curve(c.xs.data(), c.ys.data(), n);
    curve.ComputeTangents();
    for (std::int32_t i = 0; i < n; ++i) {
      EXPECT_TRUE(std::isfinite(curve.tanX[i]) && std::isfinite(curve.tanY[i])) << c.name;
    }
    const auto pts = RunCurve(c.xs, c.ys);
    ASSERT_FALSE(pts.empty()) << c.name;
    EXPECT_EQ(pts.front(), (Pt{1000, 1000})) << c.name;
    EXPECT_EQ(pts.back(), (Pt{3000, static_cast<std::int32_t>(c.ys.back())})) << c.name;
    EXPECT_TRUE(Within(pts, {500, 500}, {3500, 2500})) << c.name;
  }
  // Span 0 has 10 steps and ends on the doubled point, the zero span gives it twice
  // more, and span 2 starts on it again.
  auto pts = RunCurve({1000, 2000, 2000, 3000}, {1000, 1000, 1000, 2000});
  ASSERT_GE(pts.size(), 15u);
  for (std::size_t i = 10; i <= 13; ++i) EXPECT_EQ(pts[i], (Pt{2000, 1000})) << i;
  EXPECT_NE(pts[14], (Pt{2000, 1000}));
  // Every point the same: the curve is that point, repeated.
  pts = RunCurve({400, 400, 400}, {-300, -300, -300});
  EXPECT_EQ(pts, (std::vector<Pt>(4, Pt{400, -300})));
}

TEST(SplineCurve, StopsAtTheCallersCapacity) {
  // 1,000,000 hundredths give 10,001 points; the buffer holds 100.
  auto pts = RunCurve({0, 1e6f}, {0, 0}, 100);
  ASSERT_EQ(pts.size(), 100u);
  EXPECT_EQ(pts[1], (Pt{100, 0}));
  // Several spans: the run ends inside the second span, and later spans add nothing.
  pts = RunCurve({0, 1000, 2000, 3000}, {0, 0, 0, 0}, 15);
  EXPECT_EQ(pts.size(), 15u);
  // Exactly full: the last point fits, nothing more is attempted.
  EXPECT_EQ(RunCurve({0, 1000}, {0, 0}, 11).size(), 11u);
  EXPECT_EQ(RunCurve({0, 1000}, {0, 0}, 10).back(), (Pt{899, 0}));
  // No room at all, or a count already at or past the capacity.
  EXPECT_TRUE(RunCurve({0, 1000}, {0, 0}, 0).empty());
  const float xs[] = {0, 1000}, ys[] = {0, 0};
  CSplineCurve curve(xs, ys, 2);
  curve.ComputeTangents();
  SplinePoint buf[4];
  for (std::int32_t start : {4, 9, -1}) {
    std::int32_t count = start;
    curve.GeneratePoints(buf, &count, 4);
    EXPECT_EQ(count, start);
  }
}

TEST(SplineCurve, HugeCoordinatesSaturateAndStayBounded) {
  CCurveSegment seg;
  // The step count is bounded by the 32-bit range of the truncated extent, also for a
  // chord that saturates to the 32-bit minimum.
  const struct {
    float cx, cy;
    std::int32_t steps;
  } cases[] = {{1000, 0, 10},          {199, 0, 1},          {50, 30, 0},
               {-1e30f, 0, 21474836},  {0, 1e30f, 21474836}, {kInf, 0, 21474836},
               {std::nanf(""), 250, 2}};
  for (const auto& c : cases) {
    seg.Set(c.cx, c.cy, 0, 0, 0, 0);
    EXPECT_EQ(seg.stepCount, c.steps) << c.cx << ", " << c.cy;
  }

  // A chord of 1e30 hundredths fills the renderer's buffer and ends there.
  auto pts = RunCurve({0, 1e30f}, {0, 0});
  ASSERT_EQ(pts.size(), static_cast<std::size_t>(kRendererBuffer));
  EXPECT_EQ(pts[0], (Pt{0, 0}));
  EXPECT_EQ(pts.back(), (Pt{kIntMax, 0}));

  // Fit points beyond the 32-bit range saturate.
  pts = RunCurve({3e9f, 3e9f}, {-3e9f, -3e9f});
  EXPECT_EQ(pts, (std::vector<Pt>(2, Pt{kIntMax, kIntMin})));
}

// Infinite or NaN fit points give some defined run that ends within the buffer.
TEST(SplineCurve, NonFiniteInputTerminates) {
  const float nan = std::nanf("");
  const struct {
    std::vector<float> xs, ys;
  } cases[] = {
      {{0, kInf, 1000}, {0, 0, 0}},
      {{0, 1000, 2000}, {0, nan, 0}},
      {{nan, nan}, {nan, nan}},
      {{-kInf, kInf, -kInf}, {kInf, -kInf, 0}},
  };
  for (const auto& c : cases) {
    const auto pts = RunCurve(c.xs, c.ys, 1000);
    EXPECT_GE(pts.size(), 2u);
  }
  // A NaN start point comes out as 0, like every NaN that is truncated.
  EXPECT_EQ(RunCurve({nan, 0}, {0, nan}).front(), (Pt{0, 0}));
}

// Beyond the 128 points a drawing holds, the arrays come from the heap.
TEST(SplineCurve, LongCurve) {
  std::vector<float> xs, ys;
  for (int i = 0; i < 300; ++i) {
    xs.push_back(static_cast<float>(i * 250));
    ys.push_back(0);
  }
  const auto pts = RunCurve(xs, ys);
  // 299 spans of 2 steps: 3 points each, every interior fit point twice.
  ASSERT_EQ(pts.size(), 299u * 3u);
  for (int i = 0; i < 299; ++i) {
    EXPECT_EQ(pts[static_cast<std::size_t>(3 * i)], (Pt{i * 250, 0}));
    EXPECT_EQ(pts[static_cast<std::size_t>(3 * i + 2)], (Pt{(i + 1) * 250, 0}));
  }
}

}  // namespace

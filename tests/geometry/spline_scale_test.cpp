// Spline sampling for a view's scale: more samples where a step would span more than 8
// pixels, the curve's own points wherever it does not.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "geometry/SplineCurve.h"

namespace {

constexpr std::int32_t kBuffer = 65535;

bool Same(const std::vector<SplinePoint>& a, const std::vector<SplinePoint>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
  return true;
}

// The points of GeneratePointsForScale(scale), or of GeneratePoints itself when plain.
std::vector<SplinePoint> Sample(const std::vector<float>& xs, const std::vector<float>& ys,
                                double scale, bool plain, std::int32_t capacity = kBuffer) {
  std::vector<SplinePoint> buf(static_cast<std::size_t>(capacity) + 1, SplinePoint{-7, -7});
  CSplineCurve curve(xs.data(), ys.data(), static_cast<std::int32_t>(xs.size()));
  curve.ComputeTangents();
  std::int32_t count = 0;
  if (plain)
    curve.GeneratePoints(buf.data(), &count, capacity);
  else
    curve.GeneratePointsForScale(buf.data(), &count, capacity, scale);
  EXPECT_LE(count, capacity);
  EXPECT_EQ(buf[static_cast<std::size_t>(capacity)].x, -7);  // never past the capacity
  buf.resize(static_cast<std::size_t>(count));
  return buf;
}

// Steps of each span by the rule, from the fit points as the curve stores its chords.
std::vector<std::int64_t> SpanSteps(const std::vector<float>& xs, const std::vector<float>& ys,
                                    double scale) {
  std::vector<std::int64_t> steps;
  for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
    const float cx = static_cast<float>(static_cast<double>(xs[i + 1]) - xs[i]);
    const float cy = static_cast<float>(static_cast<double>(ys[i + 1]) - ys[i]);
    const std::int64_t m = std::max(std::llabs(static_cast<std::int64_t>(cx)),
                                    std::llabs(static_cast<std::int64_t>(cy)));
    std::int64_t s = m / 100;
    if (scale > 0)
      s = std::max<std::int64_t>(s, static_cast<std::int64_t>(std::ceil(m / (8 * scale))));
    steps.push_back(std::max<std::int64_t>(s, 1));
  }
  return steps;
}

// A wave across 40 drawing units with short and long spans.
void Wave(std::vector<float>& xs, std::vector<float>& ys) {
  const float x[] = {0, 150, 1200, 1350, 1380, 2900, 4000};
  const float y[] = {0, 300, -800, -750, -760, 400, 0};
  xs.assign(std::begin(x), std::end(x));
  ys.assign(std::begin(y), std::end(y));
}

TEST(SplineForScale, CoarseScalesAndNoScaleGiveTheCurvesOwnPoints) {
  std::vector<float> xs, ys;
  Wave(xs, ys);
  const auto plain = Sample(xs, ys, 0, true);
  // 24.999 takes the rule's own path; from 25 up the curve's sampling is used as it is.
  const double same[] = {24.999,
                         CSplineCurve::kFineSamplingScale,
                         25.0000001,
                         100.0,
                         1e6,
                         std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN(),
                         0.0,
                         -3.0};
  for (double scale : same) EXPECT_TRUE(Same(Sample(xs, ys, scale, false), plain)) << scale;
  // Just below the bound a span of 199 hundredths takes 2 steps rather than 1.
  EXPECT_FALSE(Same(Sample({0, 199}, {0, 0}, 24.8, false), Sample({0, 199}, {0, 0}, 0, true)));
  // The bound holds for every extent: ceil(M / 200) <= max(1, trunc(M / 100)).
  for (std::int64_t m = 0; m < 100000; ++m) {
    const std::int64_t own = std::max<std::int64_t>(1, m / 100);
    ASSERT_LE(static_cast<std::int64_t>(std::ceil(m / (8 * CSplineCurve::kFineSamplingScale))), own)
        << m;
  }
}

TEST(SplineForScale, FineScalesKeepEachStepWithin8PixelsAndUnrefinedSpansExact) {
  std::vector<float> xs, ys;
  Wave(xs, ys);
  const auto plainSteps = SpanSteps(xs, ys, 0);
  const auto plain = Sample(xs, ys, 0, true);
  for (double scale : {20.0, 6.25, 1.0, 0.999, 0.37, 0.01}) {
    SCOPED_TRACE(scale);
    const auto steps = SpanSteps(xs, ys, scale);
    const auto fine = Sample(xs, ys, scale, false);
    std::size_t total = 0, at = 0, plainAt = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) total += static_cast<std::size_t>(steps[i]) + 1;
    ASSERT_EQ(fine.size(), total);
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const std::size_t n = static_cast<std::size_t>(steps[i]) + 1;
      const std::size_t pn = static_cast<std::size_t>(plainSteps[i]) + 1;
      // Every span starts on its fit point and ends on the next.
      EXPECT_EQ(fine[at].x, plain[plainAt].x);
      EXPECT_EQ(fine[at + n - 1].x, plain[plainAt + pn - 1].x);
      EXPECT_EQ(fine[at + n - 1].y, plain[plainAt + pn - 1].y);
      if (n == pn) {
        for (std::size_t k = 0; k < n; ++k) {
          EXPECT_EQ(fine[at + k].x, plain[plainAt + k].x);
          EXPECT_EQ(fine[at + k].y, plain[plainAt + k].y);
        }
      }
      at += n;
      plainAt += pn;
    }
  }
}

TEST(SplineForScale, StepsTakeEmitsArithmeticAndSpanAtMost8Pixels) {
  // (0, 0) to (1000, 0): 10 steps of its own. At 6.25 hundredths a pixel it takes
  // 1000 / 50 = 20, and 1/20 * 2j is exactly 1/10 * j, so every second sample is the
  // curve's own point, bit for bit.
  const auto plain = Sample({0, 1000}, {0, 0}, 0, true);
  const auto twice = Sample({0, 1000}, {0, 0}, 6.25, false);
  ASSERT_EQ(plain.size(), 11u);
  ASSERT_EQ(twice.size(), 21u);
  for (std::size_t j = 0; j < plain.size(); ++j) {
    EXPECT_EQ(twice[2 * j].x, plain[j].x) << j;
    EXPECT_EQ(twice[2 * j].y, plain[j].y) << j;
  }
  // The near-straight span at 1 hundredth a pixel: 125 steps of about 8 pixels each.
  const auto fine = Sample({0, 1000}, {0, 0}, 1.0, false);
  ASSERT_EQ(fine.size(), 126u);
  for (std::size_t k = 0; k + 1 < fine.size(); ++k) {
    EXPECT_LE(fine[k + 1].x - fine[k].x, 9) << k;
    EXPECT_GE(fine[k + 1].x - fine[k].x, 7) << k;
  }
}

TEST(SplineForScale, TinyScalesFillTheBufferAndStop) {
  const double tiny[] = {1e-300, 4.9e-324, 1e-12};
  for (double scale : tiny) {
    SCOPED_TRACE(scale);
    // Each span asks for up to 2^31 - 1 steps; the run ends where the buffer does.
    const auto pts = Sample({0, 1000, 2000}, {0, 500, 0}, scale, false);
    EXPECT_EQ(pts.size(), static_cast<std::size_t>(kBuffer));
    EXPECT_EQ(pts[0].x, 0);
    const auto small = Sample({0, 1000, 2000}, {0, 500, 0}, scale, false, 100);
    EXPECT_EQ(small.size(), 100u);
  }
  // A count already at the capacity adds nothing.
  const float xs[] = {0, 1000}, ys[] = {0, 0};
  CSplineCurve curve(xs, ys, 2);
  curve.ComputeTangents();
  SplinePoint buf[4];
  std::int32_t count = 4;
  curve.GeneratePointsForScale(buf, &count, 4, 1e-300);
  EXPECT_EQ(count, 4);
  // Huge chords saturate as in the curve's own sampling and stay bounded.
  const auto huge = Sample({0, 1e30f}, {0, -1e30f}, 0.5, false);
  EXPECT_EQ(huge.size(), static_cast<std::size_t>(kBuffer));
}

}  // namespace

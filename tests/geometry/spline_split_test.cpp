// A spline of more than 128 fit points is drawn as pieces that share their joint fit
// point. Each piece has its own natural ends, so near a joint the pieces leave the
// unsplit curve; the ten Jacobi sweeps carry the change one fit point a sweep, so
// beyond that the points are the unsplit curve's, bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/SplineCurve.h"

namespace {

std::vector<SplinePoint> Points(const float* xs, const float* ys, std::int32_t n) {
  std::vector<SplinePoint> buf(65535);
  std::int32_t count = 0;
  CSplineCurve curve(xs, ys, n);
  curve.ComputeTangents();
  curve.GeneratePoints(buf.data(), &count, 65535);
  buf.resize(static_cast<std::size_t>(count));
  return buf;
}

TEST(SplineSplit, PiecesMatchTheUnsplitCurveAwayFromTheJoint) {
  // 255 fit points on a wave with long spans (so each span has many samples), split
  // as the reader splits: points 0..127 and 127..254.
  constexpr int kN = 255, kJoint = 127;
  std::vector<float> xs, ys;
  for (int i = 0; i < kN; ++i) {
    xs.push_back(static_cast<float>(2000.0 * i + 300.0 * std::sin(i * 0.9)));
    ys.push_back(static_cast<float>(1500.0 * std::sin(i * 0.45)));
  }
  const auto whole = Points(xs.data(), ys.data(), kN);
  auto split = Points(xs.data(), ys.data(), kJoint + 1);
  const auto second = Points(xs.data() + kJoint, ys.data() + kJoint, kN - kJoint);
  split.insert(split.end(), second.begin(), second.end());
  // Every span keeps its step count, so the runs line up point for point.
  ASSERT_EQ(split.size(), whole.size());

  std::size_t at = 0;
  int firstDiff = -1, lastDiff = -1;
  CCurveSegment seg;
  for (int s = 0; s + 1 < kN; ++s) {
    seg.Set(static_cast<float>(static_cast<double>(xs[s + 1]) - xs[s]),
            static_cast<float>(static_cast<double>(ys[s + 1]) - ys[s]), 0, 0, 0, 0);
    const std::size_t n = static_cast<std::size_t>(seg.stepCount == 0 ? 1 : seg.stepCount) + 1;
    for (std::size_t k = 0; k < n; ++k, ++at) {
      if (split[at].x != whole[at].x || split[at].y != whole[at].y) {
        if (firstDiff < 0) firstDiff = s;
        lastDiff = s;
      }
    }
  }
  // The two rows at the joint change (the end rows, and the ratio of the last span of
  // the first piece); ten sweeps spread that ten rows either way.
  EXPECT_GE(firstDiff, kJoint - 11);
  EXPECT_LE(lastDiff, kJoint + 10);
  EXPECT_LE(firstDiff, kJoint - 1);  // the change is there, on both sides
  EXPECT_GE(lastDiff, kJoint);
}

}  // namespace

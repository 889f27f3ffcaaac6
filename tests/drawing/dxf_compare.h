#pragma once
// Record-by-record comparison of the five fixed tables of two drawings, with the
// bulges and control definitions beside them.
#include <gtest/gtest.h>

#include <cstring>

#include "drawing/Dxf.h"

inline bool SameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

inline void ExpectSameFiveTables(const CDxf& a, const CDxf& b) {
  ASSERT_EQ(a.lineCount, b.lineCount);
  ASSERT_EQ(a.arcCount, b.arcCount);
  ASSERT_EQ(a.circleCount, b.circleCount);
  ASSERT_EQ(a.polylineCount, b.polylineCount);
  ASSERT_EQ(a.splineCount, b.splineCount);
  for (int i = 0; i < a.lineCount; ++i) {
    const CLine &x = a.lines[i], &y = b.lines[i];
    EXPECT_TRUE(x.layer == y.layer && SameDouble(x.x1, y.x1) && SameDouble(x.y1, y.y1) &&
                SameDouble(x.x2, y.x2) && SameDouble(x.y2, y.y2))
        << "line " << i;
  }
  for (int i = 0; i < a.arcCount; ++i) {
    const CArc &x = a.arcs[i], &y = b.arcs[i];
    EXPECT_TRUE(x.layer == y.layer && SameDouble(x.cx, y.cx) && SameDouble(x.cy, y.cy) &&
                SameDouble(x.radius, y.radius) && SameDouble(x.startAngle, y.startAngle) &&
                SameDouble(x.endAngle, y.endAngle))
        << "arc " << i;
  }
  for (int i = 0; i < a.circleCount; ++i) {
    const CCircle &x = a.circles[i], &y = b.circles[i];
    EXPECT_TRUE(x.layer == y.layer && SameDouble(x.cx, y.cx) && SameDouble(x.cy, y.cy) &&
                SameDouble(x.radius, y.radius))
        << "circle " << i;
  }
  for (int i = 0; i < a.polylineCount; ++i) {
    const CPolyLine &x = a.polylines[i], &y = b.polylines[i];
    ASSERT_TRUE(x.layer == y.layer && x.flags == y.flags && x.vertexCount == y.vertexCount)
        << "polyline " << i;
    for (int k = 0; k < x.vertexCount; ++k)
      ASSERT_TRUE(SameDouble(x.vx[k], y.vx[k]) && SameDouble(x.vy[k], y.vy[k]))
          << "polyline " << i << " vertex " << k;
  }
  for (int i = 0; i < a.splineCount; ++i) {
    const CSpline &x = a.splines[i], &y = b.splines[i];
    ASSERT_TRUE(x.layer == y.layer && x.fitCount == y.fitCount) << "spline " << i;
    for (int k = 0; k < x.fitCount; ++k)
      ASSERT_TRUE(SameDouble(x.fitX[k], y.fitX[k]) && SameDouble(x.fitY[k], y.fitY[k]))
          << "spline " << i << " fit point " << k;
  }
  EXPECT_EQ(a.polylineBulges, b.polylineBulges);
  ASSERT_EQ(a.splineControls.size(), b.splineControls.size());
  for (std::size_t i = 0; i < a.splineControls.size(); ++i) {
    const CSplineControl &x = a.splineControls[i], &y = b.splineControls[i];
    EXPECT_TRUE(x.flags == y.flags && x.degree == y.degree && x.knots == y.knots &&
                x.weights == y.weights && x.ctrlX == y.ctrlX && x.ctrlY == y.ctrlY)
        << "spline control " << i;
  }
}

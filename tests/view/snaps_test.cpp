// The measure tools' snaps: each kind where it belongs, turned off one by one, points
// before the perpendicular before the nearest point, and nothing from hidden layers.
#include "view/snap/Snaps.h"

#include <gtest/gtest.h>

#include <cmath>

#include "random_drawing.h"
#include "view/snap/SnapIndex.h"
#include "view_test_support.h"

using namespace viewtest;

class Snaps : public ViewTest {};

TEST_F(Snaps, EachKindWhereItBelongsAndInItsOrder) {
  // A line along the x axis, a line crossing it at (60, 0), a circle about (20, 30), an
  // arc about (100, 0) from 0 to 90 degrees, a polyline with a bulge arc, and a line on
  // a hidden layer over everything.
  MakeTables(3, 1, 1, 1, 0);
  SetLine(0, 0, 0, 80, 0);
  SetLine(1, 60, -20, 60, 30);
  SetLine(2, -100, 5, 200, 5, "off");
  SetCircle(0, 20, 30, 10);
  SetArc(0, 100, 0, 10, 0, 90);
  SetPolyline(0, {{0, 100}, {20, 100}}, 0);
  SetBulges(0, {1, 0});  // a half circle below the chord (clockwise from the end...)
  CLayerVisibility layers;
  layers.SetHidden("off", true);
  SetView(10.0, 100, 300);  // 0.1 drawing units a pixel, 10 pixels a unit
  const CViewMapping map = CurrentMapping(600);
  const auto at = [&](double x, double y) { return DrawingToClient(map, CDrawingPoint{x, y}); };
  struct Case {
    double px, py;  // the pointer, in drawing units
    std::uint32_t enabled;
    SnapKind kind;
    double x, y;
  } cases[] = {
      {0.4, 0.3, kSnapAll, kSnapEnd, 0, 0},
      {40.3, 0.4, kSnapAll, kSnapMid, 40, 0},
      {20.5, 30.4, kSnapAll, kSnapCentre, 20, 30},
      {30.3, 30.2, kSnapAll, kSnapQuadrant, 30, 30},
      {60.4, 0.3, kSnapAll, kSnapIntersection, 60, 0},
      {109.5, 0.4, kSnapAll, kSnapEnd, 110, 0},  // the arc's start
      {100 + 10.3 * std::cos(0.3), 10.3 * std::sin(0.3), kSnapAll, kSnapNearest, 0, 0},
      {10.2, 90.4, kSnapAll, kSnapQuadrant, 10, 90},  // the bulge arc's lowest point
      {25.0, 0.5, kSnapAll, kSnapNearest, 25, 0},
      {40.3, 0.4, kSnapAll & ~kSnapMid, kSnapNearest, 40.3, 0},
      {60.4, 0.3, kSnapAll & ~kSnapIntersection, kSnapNearest, 60.4, 0},
      {60.4, 0.3, kSnapAll & ~(kSnapIntersection | kSnapNearest), kSnapNone, 0, 0},
      {0.4, 0.3, kSnapNone, kSnapNone, 0.4, 0.3},
      {-50, 5.1, kSnapAll, kSnapNone, -50, 5.1},  // only the hidden line is near
  };
  for (const Case& c : cases) {
    const CPoint p = at(c.px, c.py);
    const CSnapPoint s = FindSnap(theDrawing, layers, map, p, c.enabled);
    EXPECT_EQ(s.kind, c.kind) << c.px << "," << c.py;
    if (c.kind == kSnapNearest) {
      // The point of the ink nearest the pointer's pixel: on the ink, within a pixel.
      const CDrawingPoint pixel = ClientToDrawing(map, p);
      EXPECT_LT(std::hypot(s.at.x - pixel.x, s.at.y - pixel.y), 0.6) << c.px << "," << c.py;
      const bool onLine = std::fabs(s.at.y) < 1e-9;
      const bool onArc = std::fabs(std::hypot(s.at.x - 100, s.at.y) - 10) < 1e-9;
      EXPECT_TRUE(onLine || onArc) << c.px << "," << c.py;
    } else if (c.kind != kSnapNone) {
      EXPECT_NEAR(s.at.x, c.x, 1e-9) << c.px << "," << c.py;
      EXPECT_NEAR(s.at.y, c.y, 1e-9) << c.px << "," << c.py;
    }
  }
  // From a first point above the x axis: the foot of the perpendicular, and on the
  // circle the point facing the first point.
  const CSnapPoint foot =
      FindSnap(theDrawing, layers, map, at(33, 0.6), kSnapAll, CDrawingPoint{33.2, 50});
  EXPECT_EQ(foot.kind, kSnapPerpendicular);
  EXPECT_NEAR(foot.at.x, 33.2, 1e-9);
  EXPECT_NEAR(foot.at.y, 0, 1e-9);
  const CSnapPoint facing =
      FindSnap(theDrawing, layers, map, at(20 - 7.07, 30 + 7.3), kSnapAll, CDrawingPoint{0, 50});
  EXPECT_EQ(facing.kind, kSnapPerpendicular);
  EXPECT_NEAR(facing.at.x, 20 - 10 / std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(facing.at.y, 30 + 10 / std::sqrt(2.0), 1e-9);
}

TEST_F(Snaps, ArcsAndCirclesCrossEachOtherAndLinesOnlyOnTheirInk) {
  MakeTables(1, 0, 1, 1, 0);
  SetCircle(0, 0, 0, 10);
  SetArc(0, 16, 0, 10, 90, 270);  // the left half: it meets the circle at x = 8
  SetLine(0, 8, -20, 8, -7);      // ends short of the circle: no crossing
  const CLayerVisibility layers;
  SetView(10.0, 300, 300);
  const CViewMapping map = CurrentMapping(600);
  const CSnapPoint s =
      FindSnap(theDrawing, layers, map, DrawingToClient(map, {8.3, 6.3}), kSnapIntersection);
  EXPECT_EQ(s.kind, kSnapIntersection);
  EXPECT_NEAR(s.at.x, 8, 1e-9);
  EXPECT_NEAR(s.at.y, 6, 1e-9);
  const CSnapPoint none =
      FindSnap(theDrawing, layers, map, DrawingToClient(map, {8.2, -6.2}), kSnapIntersection);
  // (8, -6) is where the circles cross; the line stops before it and adds nothing.
  EXPECT_EQ(none.kind, kSnapIntersection);
  EXPECT_NEAR(none.at.y, -6, 1e-9);
  SetLine(0, 8, -20, 8, -6.5);
  const CSnapPoint lineOnly =
      FindSnap(theDrawing, layers, map, DrawingToClient(map, {8.0, -7.0}), kSnapIntersection);
  EXPECT_NEAR(lineOnly.at.y, -6, 1e-9);  // still the arcs' crossing, not (8, -6.5)
}

// Through the snap index the snap is the scan's, point for point, on random drawings
// with records far out and not finite, at several scales, with and without a first point.
TEST_F(Snaps, TheIndexGivesTheScansSnap) {
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    CRandomDrawing rd(seed);
    rd.Fill(300, 60, 80, 80, 20, 1000.0);
    CLayerVisibility layers;
    if (seed % 2 == 0) layers.SetHidden("kalem", true);
    CSnapIndex index;
    ASSERT_FALSE(index.IsCurrent(theDrawing));
    index.Build(theDrawing);
    ASSERT_TRUE(index.IsCurrent(theDrawing));
    for (double scale : {1.0, 40.0, 200.0, 5000.0}) {
      SetView(scale, rd.Int(-200, 200), rd.Int(-200, 200));
      const CViewMapping map = CurrentMapping(600);
      for (int k = 0; k < 150; ++k) {
        const CPoint p(rd.Int(-20, 820), rd.Int(-20, 620));
        std::optional<CDrawingPoint> from;
        if (k % 3 == 0) from = ClientToDrawing(map, CPoint(rd.Int(0, 800), rd.Int(0, 600)));
        const std::uint32_t enabled = k % 5 == 0 ? (kSnapAll & ~kSnapEnd) : kSnapAll;
        const CSnapPoint a = FindSnap(theDrawing, layers, map, p, enabled, from);
        const CSnapPoint b = FindSnap(index, theDrawing, layers, map, p, enabled, from);
        ASSERT_EQ(a.kind, b.kind) << seed << " " << scale << " " << p.x << "," << p.y;
        if (a.kind != kSnapNone) {
          ASSERT_EQ(a.at.x, b.at.x) << seed << " " << scale << " " << p.x << "," << p.y;
          ASSERT_EQ(a.at.y, b.at.y) << seed << " " << scale << " " << p.x << "," << p.y;
        }
      }
    }
  }
}

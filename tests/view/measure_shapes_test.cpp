// Radius, angle and area measuring: the distances that decide what a click finds, and
// each tool's clicks to its result.
#include <gtest/gtest.h>

#include <cmath>

#include "view/measure/MeasureShapes.h"
#include "view_test_support.h"

using namespace viewtest;

namespace {
constexpr double kPi() { return 3.14159265358979323846; }
constexpr double kPi30() { return kPi() / 6.0; }
}  // namespace

class MeasureShapes : public ViewTest {};

TEST_F(MeasureShapes, DistancesToSegmentsAndArcs) {
  struct Case {
    CDrawingPoint p;
    double segment;  // to the segment (0,0)-(10,0)
    double arc;      // to the quarter arc of radius 10 about the origin from 0 to 90 degrees
  } cases[] = {
      {{5, 3}, 3, 10 - std::hypot(5.0, 3.0)},
      {{-3, 4}, 5, std::hypot(-3.0, 4.0 - 10.0)},  // past the ends: to the end points
      {{13, -4}, 5, std::hypot(3.0, -4.0)},
      {{20, 20}, std::hypot(10.0, 20.0), std::hypot(20.0, 20.0) - 10},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(SegmentDistance(c.p, {0, 0}, {10, 0}), c.segment, 1e-12) << c.p.x;
    EXPECT_NEAR(ArcDistance(c.p, 0, 0, 10, 0, 90), c.arc, 1e-12) << c.p.x;
  }
  // An arc across 0 degrees, and a whole circle.
  EXPECT_NEAR(ArcDistance({10, -1}, 0, 0, 10, 350, 10), std::hypot(10.0, 1.0) - 10, 1e-12);
  EXPECT_NEAR(ArcDistance({-12, 0}, 0, 0, 10, 0, 360), 2, 1e-12);
  EXPECT_NEAR(AngleAt({10, 0}, {0, 0}, {0, -5}), 90, 1e-12);
  EXPECT_NEAR(AngleBetweenLines({0, 0}, {1, 0}, {5, 5}, {4, 4}), 45, 1e-12);
  EXPECT_NEAR(PolygonArea({{0, 0}, {4, 0}, {4, 3}}), 6, 1e-12);
  EXPECT_NEAR(PolygonPerimeter({{0, 0}, {4, 0}, {4, 3}}), 12, 1e-12);
}

TEST_F(MeasureShapes, EachToolFromItsClicksToItsResult) {
  // A circle and an arc near each other, two lines at 30 degrees, and a closed polyline:
  // a 10 x 10 square whose top edge bulges out into a half circle.
  MakeTables(2, 1, 1, 1, 0);
  SetCircle(0, 0, 0, 5);
  SetArc(0, 0, 0, 8, 0, 180);
  SetLine(0, 100, 0, 120, 0);
  SetLine(1, 100, 0, 100 + 20 * std::cos(kPi30()), 20 * std::sin(kPi30()));
  SetPolyline(0, {{200, 0}, {210, 0}, {210, 10}, {200, 10}}, 1);
  SetBulges(0, {0, 0, 1, 0});
  const CLayerVisibility layers;
  CMeasureSession s;

  s.Start(MeasureKind::Radius);
  s.Click(theDrawing, layers, {0, 7.2}, {0, 7.2}, 1.0);  // nearer the arc than the circle
  EXPECT_EQ(s.Result(0), "Arc: radius 8.000   diameter 16.000");
  s.Click(theDrawing, layers, {0, -5.5}, {0, -5.5}, 1.0);  // below: only the circle
  EXPECT_EQ(s.Result(4), "Circle: radius 5.000 mm   diameter 10.000 mm");
  s.Click(theDrawing, layers, {50, 50}, {50, 50}, 1.0);  // nothing: the result stays
  EXPECT_EQ(s.Result(0), "Circle: radius 5.000   diameter 10.000");
  EXPECT_NE(s.Text(0).find("no arc or circle there"), std::string::npos);

  s.Start(MeasureKind::Angle);
  s.Click(theDrawing, layers, {110, 0.2}, {110, 0.2}, 1.0);
  EXPECT_EQ(s.Result(0), "");
  s.Click(theDrawing, layers, {50, 50}, {50, 50}, 1.0);  // no line: still the second to click
  EXPECT_NE(s.Text(0).find("no line there"), std::string::npos);
  s.Click(theDrawing, layers, {100 + 10 * std::cos(kPi30()), 5.3}, {0, 0}, 1.0);
  EXPECT_EQ(s.Result(0), "Angle between the lines 30.00\u00b0   (and 150.00\u00b0)");
  // Three points away from every line: the angle at the second.
  for (CDrawingPoint p : {CDrawingPoint{60, 0}, CDrawingPoint{50, 0}, CDrawingPoint{50, 10}})
    s.Click(theDrawing, layers, p, p, 1.0);
  EXPECT_EQ(s.Result(0), "Angle 90.00\u00b0");

  s.Start(MeasureKind::Area);
  s.Click(theDrawing, layers, {205, 15.2}, {205, 15.2}, 1.0);  // on the bulge's arc
  const double want = 100 + kPi() * 25 / 2, perimeter = 30 + kPi() * 5;
  char expected[128];
  std::snprintf(expected, sizeof expected, "Area %.3f   perimeter %.3f", want, perimeter);
  EXPECT_EQ(s.Result(0), expected);
  EXPECT_TRUE(s.ClosedPaths());
  // Corners clicked: the result follows each one from the third.
  s.Start(MeasureKind::Area);
  s.Click(theDrawing, layers, {300, 300}, {300, 300}, 1.0);
  s.Click(theDrawing, layers, {304, 300}, {304, 300}, 1.0);
  EXPECT_EQ(s.Result(0), "");
  s.Click(theDrawing, layers, {304, 303}, {304, 303}, 1.0);
  EXPECT_EQ(s.Result(4), "Area 6.000 mm\u00b2   perimeter 12.000 mm");
  s.Stop();
  EXPECT_EQ(s.Text(0), "");
}

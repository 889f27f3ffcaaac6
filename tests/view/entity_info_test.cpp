// Layers, lengths, areas, the Properties text and the drawing's extents.
#include <gtest/gtest.h>

#include <cmath>

#include "view/EntityInfo.h"
#include "view_test_support.h"

using namespace viewtest;

namespace {
constexpr double kPi = 3.14159265358979323846;
}

class EntityInfo : public ViewTest {};

TEST_F(EntityInfo, LayersAreListedByNameWithCountsAndColours) {
  MakeTables(3, 1, 1, 2, 0);
  SetLine(0, 0, 0, 1, 1, "kalem");
  SetLine(1, 0, 0, 1, 1, "0");
  SetLine(2, 0, 0, 1, 1, "kalem");
  SetPolyline(0, {{0, 0}, {1, 0}}, 0, "freze2");
  SetArc(0, 0, 0, 1, 0, 90, "Kalem");  // names compare exactly: another layer
  SetCircle(0, 0, 0, 1, "pim");
  SetCircle(1, 0, 0, 1, "kalem");
  const std::vector<CLayerCount> layers = LayerCounts(theDrawing);
  ASSERT_EQ(layers.size(), 5u);
  const char* names[] = {"0", "Kalem", "freze2", "kalem", "pim"};
  const std::int64_t counts[] = {1, 1, 1, 3, 1};
  const int colours[] = {1, 1, 8, 2, 3};
  for (std::size_t i = 0; i < layers.size(); ++i) {
    EXPECT_EQ(layers[i].name, names[i]);
    EXPECT_EQ(layers[i].count, counts[i]) << names[i];
    EXPECT_EQ(layers[i].colorIndex, colours[i]) << names[i];
  }
  theDrawing.Reset();
  EXPECT_TRUE(LayerCounts(theDrawing).empty());
}

TEST_F(EntityInfo, HidingALayerClearsItsFlags) {
  MakeTables(2, 0, 0, 0, 0);
  SetLine(0, 0, 0, 1, 1, "a");
  SetLine(1, 0, 0, 1, 1, "b");
  theDrawing.lines[0].selected = 1;
  theDrawing.lines[1].selected = 1;
  theDrawing.lines[1].hover = 1;
  CLayerVisibility layers;
  EXPECT_FALSE(ClearFlagsOnHiddenLayers(theDrawing, layers));
  layers.SetHidden("b", true);
  EXPECT_TRUE(ClearFlagsOnHiddenLayers(theDrawing, layers));
  EXPECT_EQ(theDrawing.lines[0].selected, 1);
  EXPECT_EQ(theDrawing.lines[1].selected, 0);
  EXPECT_EQ(theDrawing.lines[1].hover, 0);
  EXPECT_FALSE(ClearFlagsOnHiddenLayers(theDrawing, layers));
}

TEST_F(EntityInfo, ArcSweepRunsCounterClockwise) {
  EXPECT_DOUBLE_EQ(ArcSweepDegrees(0, 90), 90.0);
  EXPECT_DOUBLE_EQ(ArcSweepDegrees(270, 90), 180.0);
  EXPECT_DOUBLE_EQ(ArcSweepDegrees(90, 0), 270.0);
  EXPECT_DOUBLE_EQ(ArcSweepDegrees(30, 30), 360.0);  // drawn as the whole circle
  EXPECT_DOUBLE_EQ(ArcSweepDegrees(-90, 720), 90.0);
  EXPECT_TRUE(std::isnan(ArcSweepDegrees(0, INFINITY)));
  CArc a;
  a.radius = 2.0;
  a.startAngle = 0;
  a.endAngle = 180;
  EXPECT_DOUBLE_EQ(ArcLength(a), 2.0 * kPi);
  CCircle c;
  c.radius = -3.0;  // a negative radius draws the same circle
  EXPECT_DOUBLE_EQ(CircleLength(c), 6.0 * kPi);
}

TEST_F(EntityInfo, PolylineLengthsAndAreasIncludeBulgeArcs) {
  // A 10 x 10 square, counter-clockwise.
  const double sx[] = {0, 10, 10, 0};
  const double sy[] = {0, 0, 10, 10};
  EXPECT_DOUBLE_EQ(PolylineLength(sx, sy, 4, false, {}), 30.0);
  EXPECT_DOUBLE_EQ(PolylineLength(sx, sy, 4, true, {}), 40.0);
  EXPECT_DOUBLE_EQ(PolylineArea(sx, sy, 4, {}), 100.0);
  // Bulge 1 on the bottom edge: a half circle of radius 5 bulging out (below).
  const std::vector<double> out = {1.0, 0, 0, 0};
  EXPECT_NEAR(PolylineLength(sx, sy, 4, true, out), 30.0 + 5.0 * kPi, 1e-12);
  EXPECT_NEAR(PolylineArea(sx, sy, 4, out), 100.0 + 12.5 * kPi, 1e-12);
  // Bulge -1 bends it inward and takes the half disc away.
  const std::vector<double> in = {-1.0, 0, 0, 0};
  EXPECT_NEAR(PolylineArea(sx, sy, 4, in), 100.0 - 12.5 * kPi, 1e-12);
  // The same square clockwise: the area is the same, a positive bulge now bends inward.
  const double cx[] = {0, 0, 10, 10};
  const double cy[] = {0, 10, 10, 0};
  EXPECT_DOUBLE_EQ(PolylineArea(cx, cy, 4, {}), 100.0);
  const std::vector<double> last = {0, 0, 0, 1.0};  // the closing edge (10,0) -> (0,0)
  EXPECT_NEAR(PolylineArea(cx, cy, 4, last), 100.0 - 12.5 * kPi, 1e-12);
  // A quarter-circle bulge (tan 22.5°) on an open segment.
  const double qx[] = {10, 0};
  const double qy[] = {0, 10};
  EXPECT_NEAR(PolylineLength(qx, qy, 2, false, {std::tan(kPi / 8), 0}), 5.0 * kPi, 1e-12);
  // Degenerate input: no vertex, one vertex, a bulge that is not a number.
  EXPECT_EQ(PolylineLength(sx, sy, 0, true, {}), 0.0);
  EXPECT_EQ(PolylineLength(sx, sy, 1, true, {}), 0.0);
  EXPECT_EQ(PolylineArea(sx, sy, 1, {}), 0.0);
  EXPECT_DOUBLE_EQ(PolylineLength(sx, sy, 2, false, {NAN, 0}), 10.0);
}

TEST_F(EntityInfo, SplineAndEllipseLengths) {
  // Fit points on a straight line: the curve is the line.
  MakeTables(0, 0, 0, 0, 1);
  SetSpline(0, {{0, 0}, {50, 0}, {100, 0}});
  EXPECT_NEAR(SplineFitLength(theDrawing.splines[0]), 100.0, 0.02);
  SetSpline(0, {{0, 0}});
  EXPECT_EQ(SplineFitLength(theDrawing.splines[0]), 0.0);

  // Control points only: a degree-1 curve is its control polygon; a quadratic Bezier
  // from (0,0) over (1,1) to (2,0) has the known length of that parabola.
  CSplineControl c;
  c.degree = 1;
  c.ctrlX = {0, 3, 3};
  c.ctrlY = {0, 0, 4};
  EXPECT_NEAR(SplineControlLength(c), 7.0, 1e-9);
  c.degree = 2;
  c.ctrlX = {0, 1, 2};
  c.ctrlY = {0, 1, 0};
  // The curve is y = x - x^2 / 2 on [0, 2]: its length is sqrt(2) + asinh(1).
  const double parabola = std::sqrt(2.0) + std::asinh(1.0);
  EXPECT_NEAR(SplineControlLength(c), parabola, 1e-6);
  c.degree = 5;  // more than the points allow: no curve
  EXPECT_TRUE(std::isnan(SplineControlLength(c)));

  CEllipse e;  // a circle of radius 2
  e.majorX = 0;
  e.majorY = 2;
  e.ratio = 1.0;
  EXPECT_NEAR(EllipseLength(e), 4.0 * kPi, 1e-9);
  e.majorX = 3;
  e.majorY = 0;
  e.ratio = 0.5;  // a = 3, b = 1.5: Ramanujan's second formula, good to ~1e-10 here
  const double a = 3, b = 1.5, h = (a - b) * (a - b) / ((a + b) * (a + b));
  const double ramanujan = kPi * (a + b) * (1 + 3 * h / (10 + std::sqrt(4 - 3 * h)));
  EXPECT_NEAR(EllipseLength(e), ramanujan, 1e-6);
  e.startParam = 0;
  e.endParam = kPi;  // half of it
  EXPECT_NEAR(EllipseLength(e), ramanujan / 2, 1e-6);
  e.ratio = NAN;
  EXPECT_TRUE(std::isnan(EllipseLength(e)));
}

TEST_F(EntityInfo, PropertiesListTheSelectionWithATotalLength) {
  MakeTables(1, 1, 1, 1, 0);
  SetLine(0, 0, 0, 3, 4, "kalem");
  SetPolyline(0, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1, "freze1");
  SetArc(0, 0, 0, 1, 0, 90, "pim");
  SetCircle(0, 0, 0, 1, "delgi1");
  theDrawing.polylineBulges.assign(1, CBulges{1.0, 0, 0, 0});
  theDrawing.insUnits = 4;

  CSelectionReport none = DescribeSelection(theDrawing);
  EXPECT_EQ(none.count, 0);
  EXPECT_NE(none.text.find("Nothing selected"), std::string::npos);

  theDrawing.lines[0].selected = 1;
  theDrawing.polylines[0].selected = 1;
  theDrawing.arcs[0].selected = 1;
  theDrawing.circles[0].hover = 1;  // hovered only: not part of the selection
  CSelectionReport r = DescribeSelection(theDrawing);
  EXPECT_EQ(r.count, 3);
  EXPECT_NEAR(r.totalLength, 5.0 + (30.0 + 5.0 * kPi) + kPi / 2, 1e-9);
  const std::string& t = r.text;
  EXPECT_EQ(t.rfind("3 entities selected\nTotal length: 52.279 mm\n", 0), 0u) << t;
  for (const char* part :
       {"LINE on layer kalem\n  start (0.000, 0.000)\n  end   (3.000, 4.000)\n  length 5.000 mm\n"
        "  dx 3.000  dy 4.000\n",
        "LWPOLYLINE on layer freze1\n  4 vertices, closed, 1 arc segment",
        "  length 45.708 mm\n  area 139.270 mm\u00b2\n",
        "ARC on layer pim\n  centre (0.000, 0.000)", "  sweep 90.00\u00b0\n", "  length 1.571 mm"})
    EXPECT_NE(t.find(part), std::string::npos) << part << "\n---\n" << t;
  EXPECT_EQ(t.find("CIRCLE"), std::string::npos);

  // A long selection lists its first entities and still totals them all.
  CSelectionReport cut = DescribeSelection(theDrawing, 1);
  EXPECT_EQ(cut.count, 3);
  EXPECT_DOUBLE_EQ(cut.totalLength, r.totalLength);
  EXPECT_EQ(cut.text.find("ARC"), std::string::npos);
  EXPECT_NE(cut.text.find("... and 2 more, not listed"), std::string::npos);
}

TEST_F(EntityInfo, BoundsCoverVisibleLayersOnly) {
  MakeTables(1, 0, 0, 1, 0);
  SetLine(0, -5, 0, 5, 2, "a");
  SetCircle(0, 100, 100, 10, "b");
  CDrawingBox box;
  ASSERT_TRUE(DrawingBounds(theDrawing, CLayerVisibility(), &box));
  EXPECT_EQ(box.minX, -5);
  EXPECT_EQ(box.maxX, 110);
  EXPECT_EQ(box.maxY, 110);
  CLayerVisibility layers;
  layers.SetHidden("b", true);
  ASSERT_TRUE(DrawingBounds(theDrawing, layers, &box));
  EXPECT_EQ(box.maxX, 5);
  layers.SetHidden("a", true);
  EXPECT_FALSE(DrawingBounds(theDrawing, layers, &box));
  EXPECT_TRUE(Overlaps({0, 0, 1, 1}, {1, 1, 2, 2}));  // a shared corner
  EXPECT_FALSE(Overlaps({0, 0, 1, 1}, {1.5, 0, 2, 1}));
}

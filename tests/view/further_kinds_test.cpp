// The kinds beyond the classic five: bulge arcs in polylines, control-point splines,
// ellipses, old-style polylines and points; drawn after the five, picked like them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "view_test_support.h"

using namespace viewtest;
using Calls = std::vector<std::string>;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Pixel {
  double x, y;
};

// The entity phase (before the marker brush) and the marker phase of a paint.
Calls Entities(const Calls& calls) {
  return Calls(calls.begin(), std::find(calls.begin(), calls.end(), "SelectBrush marker"));
}
Calls Markers(const Calls& calls) {
  auto brush = std::find(calls.begin(), calls.end(), "SelectBrush marker");
  auto gray = std::find(brush, calls.end(), "SelectPen gray");
  return brush == calls.end() ? Calls() : Calls(brush + 2, gray);
}
// The MoveTo / LineTo points of a run of calls, in order.
std::vector<Pixel> RunPoints(const Calls& calls) {
  std::vector<Pixel> pts;
  for (const std::string& c : calls) {
    std::istringstream in(c);
    std::string op;
    double x = 0, y = 0;
    in >> op >> x >> y;
    if (op == "MoveTo" || op == "LineTo") pts.push_back({x, y});
  }
  return pts;
}
std::string Disc(int x, int y) {
  return "Ellipse " + std::to_string(x - 4) + " " + std::to_string(y - 4) + " " +
         std::to_string(x + 4) + " " + std::to_string(y + 4);
}

class FurtherKindsTest : public ViewTest {
 protected:
  Calls Paint(int w = 200, int h = 100) { return PaintCalls(view, w, h); }
  CKorvaneView view;
};

TEST_F(FurtherKindsTest, DrawnAfterTheFiveInTheirOrderEachInItsPen) {
  MakeTables(1, 0, 0, 0, 0, 1, 1, 1);
  SetLine(0, 0, 0, 1, 0, "kalem");
  SetEllipse(0, 5, 5, 2, 0, 0.5, 0, 0, "pim");
  SetPolyline2D(0, {{1, 1}, {2, 1}}, 0, "delgi1");
  SetPoint(0, 8, 8, "freze2");
  theDrawing.ellipses[0].hover = 1;
  SetView(10.0, 0, 0);
  const Calls calls = Paint();
  Calls pens;
  for (const std::string& c : Entities(calls))
    if (c.rfind("Select", 0) == 0) pens.push_back(c);
  // A point draws its pixel, in its layer's pen.
  EXPECT_EQ(pens,
            (Calls{"SelectPen 2", "SelectPen 3", "SelectPen white", "SelectPen 4", "SelectPen 8"}));
  EXPECT_EQ(Markers(calls),
            (Calls{Disc(0, 100), Disc(10, 100),                                           // line
                   Disc(50, 50), Disc(70, 50), Disc(50, 40), Disc(30, 50), Disc(50, 60),  // ellipse
                   Disc(10, 90), Disc(20, 90),                                            // 2-D
                   Disc(80, 20)}));                                                       // point
}

TEST_F(FurtherKindsTest, StraightBulgesDrawTheClassicCalls) {
  MakeTables(0, 1, 0, 0, 0);
  SetPolyline(0, {{0, 0}, {3, 1}, {5, 4}}, 1);
  SetView(0.999, 3, 7);
  const Calls straight = Paint();
  for (const std::vector<double>& b : {std::vector<double>{0, 0, 0},
                                       {0, 0},
                                       {kNaN, std::numeric_limits<double>::infinity(), 0},
                                       {}}) {
    SetBulges(0, b);
    EXPECT_EQ(Paint(), straight) << b.size();
  }
}

// Every point of a run lies within `slack` pixels of the circle (cx, cy, r), and the
// middle of every chord within half a pixel more: no chord strays more than half a
// pixel from the arc, beyond the truncation of its ends to whole pixels.
void ExpectOnCircle(const std::vector<Pixel>& pts, double cx, double cy, double r, double slack) {
  for (std::size_t k = 0; k < pts.size(); ++k) {
    EXPECT_NEAR(std::hypot(pts[k].x - cx, pts[k].y - cy), r, slack) << k;
    if (k == 0) continue;
    const double mx = 0.5 * (pts[k - 1].x + pts[k].x), my = 0.5 * (pts[k - 1].y + pts[k].y);
    EXPECT_NEAR(std::hypot(mx - cx, my - cy), r, 0.5 + slack) << k;
  }
}

TEST_F(FurtherKindsTest, ABulgeIsAnArcThatMeetsBothVertices) {
  // (0, 0) -> (10, 0) with bulge 1: the half circle below the chord, counter-clockwise.
  // At 10 pixels a unit with the origin at row 50: vertices at (0, 50) and (100, 50).
  for (double scale : {10.0, 9.99}) {
    MakeTables(0, 1, 0, 0, 0);
    SetPolyline(0, {{0, 0}, {10, 0}}, 0);
    SetView(scale, 0, 50);
    const Calls straight = Paint();
    SetBulges(0, {1, 0});
    const Calls calls = Paint();
    const std::vector<Pixel> pts = RunPoints(Entities(calls));
    const std::vector<Pixel> ends = RunPoints(Entities(straight));
    ASSERT_GT(pts.size(), 10u) << scale;
    EXPECT_EQ(pts.front().x, ends.front().x);
    EXPECT_EQ(pts.front().y, ends.front().y);
    EXPECT_EQ(pts.back().x, ends.back().x);  // the end vertex on its straight pixel
    EXPECT_EQ(pts.back().y, ends.back().y);
    const double r = 500.0 / scale;
    ExpectOnCircle(pts, ends.front().x + r, 50, r, 1.5);  // trunc: up to 1 each way
    for (std::size_t k = 1; k + 1 < pts.size(); ++k) EXPECT_GT(pts[k].y, 50) << k;  // below
    EXPECT_EQ(Markers(calls), Markers(straight));  // markers stay on the vertices
  }
  // Far zoomed in, an arc still ends on its vertex and takes at most 10,000 segments.
  MakeTables(0, 1, 0, 0, 0);
  SetPolyline(0, {{0, 0}, {10, 0}}, 0);
  SetBulges(0, {1});
  SetView(1e-6, 0, 50);
  const std::vector<Pixel> far = RunPoints(Entities(Paint()));
  EXPECT_LE(far.size(), 10001u + 1u);
  EXPECT_EQ(far.back().x, 1e9);
}

TEST_F(FurtherKindsTest, ClosingSegmentsBulgeAndOldStylePolylinesCloseWithBitOne) {
  // A lightweight polyline closes only with flags 1; an old-style one with bit 1.
  MakeTables(0, 1, 0, 0, 0, 0, 1, 0);
  SetPolyline(0, {{0, 0}, {10, 0}}, 129);
  SetPolyline2D(0, {{0, 0}, {10, 0}}, 129);
  SetView(10.0, 0, 50);
  const Calls calls = Entities(Paint());
  const auto second = std::find(calls.begin() + 1, calls.end(), "SelectPen 1");
  ASSERT_NE(second, calls.end());
  EXPECT_EQ(Calls(calls.begin(), second), (Calls{"SelectPen 1", "MoveTo 0 50", "LineTo 100 50"}));
  EXPECT_EQ(Calls(second, calls.end()),
            (Calls{"SelectPen 1", "MoveTo 0 50", "LineTo 100 50", "LineTo 0 50"}));

  // The closing segment takes the last vertex's bulge: back above the chord.
  SetBulges2D(0, {0, 1});
  const Calls bulged = Entities(Paint());
  const std::vector<Pixel> pts =
      RunPoints(Calls(std::find(bulged.begin() + 1, bulged.end(), "SelectPen 1"), bulged.end()));
  ASSERT_GT(pts.size(), 4u);
  EXPECT_EQ(pts.back().x, 0);
  EXPECT_EQ(pts.back().y, 50);
  for (std::size_t k = 2; k + 1 < pts.size(); ++k) EXPECT_LT(pts[k].y, 50) << k;
}

TEST_F(FurtherKindsTest, EllipsesAreSmoothRunsWithMarkersOnCentreAndAxisEnds) {
  // Centre (5, 5), major axis end 4 units to the right, half as wide the other way.
  for (double scale : {10.0, 0.999 * 10.0}) {
    MakeTables(0, 0, 0, 0, 0, 1, 0, 0);
    SetEllipse(0, 5, 5, 4, 0, 0.5, 0, 2 * kPi);
    SetView(scale, 0, 0);
    const Calls calls = Paint();
    const std::vector<Pixel> pts = RunPoints(Entities(calls));
    ASSERT_GT(pts.size(), 16u);
    const double c = 500.0 / scale, a = 400.0 / scale, b = 200.0 / scale;
    for (const Pixel& p : pts) {
      // On the ellipse ((x - c) / a)^2 + ((y - (100 - c)) / b)^2 = 1, within rounding.
      const double u = (p.x - c) / a, v = (p.y - (100 - c)) / b;
      EXPECT_NEAR(std::sqrt(u * u + v * v), 1.0, 1.5 / b) << p.x << "," << p.y;
    }
    EXPECT_EQ(pts.front().x, pts.back().x);  // the whole ellipse closes
    EXPECT_EQ(pts.front().y, pts.back().y);
    if (scale == 10.0) {
      EXPECT_EQ(Markers(calls),
                (Calls{Disc(50, 50), Disc(90, 50), Disc(50, 30), Disc(10, 50), Disc(50, 70)}));
    }
  }
  // A quarter turned a quarter: from the major end (5, 9) to the minor end (3, 5).
  MakeTables(0, 0, 0, 0, 0, 1, 0, 0);
  SetEllipse(0, 5, 5, 0, 4, 0.5, 0, kPi / 2);
  SetView(10.0, 0, 0);
  const std::vector<Pixel> quarter = RunPoints(Entities(Paint()));
  ASSERT_GT(quarter.size(), 2u);
  EXPECT_EQ(quarter.front().x, 50);
  EXPECT_EQ(quarter.front().y, 10);
  EXPECT_EQ(quarter.back().x, 30);
  EXPECT_EQ(quarter.back().y, 50);

  // An ellipse that cannot be drawn (NaN centre) draws nothing but its pen and markers.
  MakeTables(0, 0, 0, 0, 0, 1, 0, 0);
  SetEllipse(0, kNaN, 5, 4, 0, 0.5, 0, 2 * kPi);
  SetView(10.0, 0, 0);
  EXPECT_EQ(Entities(Paint()), (Calls{"SelectPen 1"}));
}

TEST_F(FurtherKindsTest, ControlPointSplinesAndTheirFallback) {
  // No fit points, three control points, degree 2, clamped knots from the reader's
  // default: the curve runs from the first control point to the last, inside the hull.
  MakeTables(0, 0, 0, 0, 1);
  SetSpline(0, {});
  CSplineControl& c = SplineControl(0);
  c.degree = 2;
  c.ctrlX = {0, 5, 10};
  c.ctrlY = {0, 8, 0};
  SetView(10.0, 0, 0);
  Calls calls = Paint();
  std::vector<Pixel> pts = RunPoints(Entities(calls));
  ASSERT_GT(pts.size(), 10u);
  EXPECT_EQ(pts.front().x, 0);
  EXPECT_EQ(pts.front().y, 100);
  EXPECT_EQ(pts.back().x, 100);
  EXPECT_EQ(pts.back().y, 100);
  for (const Pixel& p : pts) EXPECT_GE(p.y, 100 - 40 - 1);  // the curve peaks at y = 4
  EXPECT_EQ(Markers(calls), (Calls{Disc(0, 100), Disc(50, 20), Disc(100, 100)}));

  // What cannot be a NURBS is drawn as its control polygon: a weight of 0, weights that
  // do not pair up with the points; closed, the polygon closes.
  struct Case {
    std::vector<double> weights;
    int flags;
    Calls run;
  } cases[] = {
      {{1, 0, 1}, 0, {"MoveTo 0 100", "LineTo 50 20", "LineTo 100 100"}},
      {{1, 1}, 0, {"MoveTo 0 100", "LineTo 50 20", "LineTo 100 100"}},
      {{1, kNaN, 1}, 1, {"MoveTo 0 100", "LineTo 50 20", "LineTo 100 100", "LineTo 0 100"}},
  };
  for (const Case& k : cases) {
    SplineControl(0).weights = k.weights;
    SplineControl(0).flags = k.flags;
    calls = Entities(Paint());
    EXPECT_EQ(Calls(calls.begin() + 1, calls.end()), k.run) << k.weights.size();
  }

  // Two fit points win: the classic curve, exactly as without the control data.
  MakeTables(0, 0, 0, 0, 1);
  SetSpline(0, {{1, 1}, {5, 2}});
  SetView(10.0, 0, 0);
  const Calls classic = Paint();
  SplineControl(0).ctrlX = {0, 5, 10};
  SplineControl(0).ctrlY = {0, 8, 0};
  EXPECT_EQ(Paint(), classic);
}

// A spline the reading marks as drawn over its fit points (control points and knots):
// painted, marked and picked as its control definition alone, not through its fit points.
TEST_F(FurtherKindsTest, SplinesDrawnOverTheirFitPoints) {
  MakeTables(0, 0, 0, 0, 1);
  SetSpline(0, {});
  CSplineControl& c = SplineControl(0);
  c.degree = 2;
  c.knots = {0, 0, 0, 1, 1, 1};
  c.ctrlX = {0, 5, 10};
  c.ctrlY = {0, 8, 0};
  SetView(10.0, 0, 0);
  const Calls control = Paint();
  SetSpline(0, {{0, 0}, {2, 6}, {10, 0}});
  const Calls classic = Paint();
  EXPECT_NE(classic, control);  // the fit points win without the mark
  SplineControl(0).overFit = true;
  EXPECT_EQ(Paint(), control);
  CTestHost host(&view, 300, 200);
  // Rows: y = 0 is row 200.
  view.HoverTest(CPoint(50, 120));  // the middle control point (5, 8)
  EXPECT_EQ(theDrawing.splines[0].hover, 1);
  view.HoverTest(CPoint(20, 140));  // the middle fit point (2, 6): no grip of the curve
  EXPECT_EQ(theDrawing.splines[0].hover, 0);
}

TEST_F(FurtherKindsTest, PickedAtTheirDefiningPointsOnly) {
  MakeTables(0, 1, 0, 0, 1, 1, 1, 1);
  SetPolyline(0, {{0, 0}, {10, 0}}, 0);
  SetBulges(0, {1, 0});  // its arc passes (5, -5): no pick point there
  SetSpline(0, {{20, 20}});
  SplineControl(0).ctrlX = {0, 5, 10};
  SplineControl(0).ctrlY = {30, 38, 30};
  SetEllipse(0, 5, 15, 4, 0, 0.5, 0, 0);
  SetPolyline2D(0, {{12, 0}, {14, 2}}, 0);
  SetPoint(0, 18, 8);
  g_scale = 10.0;
  g_offsetY = 60;
  CTestHost host(&view, 300, 500);
  auto hovered = [&](int x, int y) {
    view.HoverTest(CPoint(x, y));
    std::string which;
    if (theDrawing.polylines[0].hover == 1) which += "P";
    if (theDrawing.splines[0].hover == 1) which += "S";
    if (theDrawing.ellipses[0].hover == 1) which += "E";
    if (theDrawing.polylines2d[0].hover == 1) which += "2";
    if (theDrawing.points[0].hover == 1) which += "O";
    return which;
  };
  // Rows: y = 0 is row 440 (500 - 60).
  EXPECT_EQ(hovered(100, 440), "P");  // the end vertex
  EXPECT_EQ(hovered(50, 490), "");    // the bottom of the bulge arc
  EXPECT_EQ(hovered(50, 60), "S");    // the middle control point (5, 38)
  EXPECT_EQ(hovered(200, 240), "");   // its lone fit point: drawn from control points
  for (auto [x, y] : {std::pair{50, 290}, {90, 290}, {50, 270}, {10, 290}, {50, 310}})
    EXPECT_EQ(hovered(x, y), "E") << x << "," << y;
  EXPECT_EQ(hovered(140, 420), "2");
  EXPECT_EQ(hovered(180, 360), "O");

  // Clicks select them; Esc clears them with the five.
  view.OnLButtonDown(0, CPoint(180, 360));
  view.OnLButtonUp(0, CPoint(180, 360));
  EXPECT_EQ(theDrawing.points[0].selected, 1);
  theDrawing.ellipses[0].selected = 1;
  theDrawing.polylines2d[0].selected = 1;
  view.ClearSelection();
  EXPECT_EQ(theDrawing.points[0].selected + theDrawing.ellipses[0].selected +
                theDrawing.polylines2d[0].selected,
            0);
}

}  // namespace

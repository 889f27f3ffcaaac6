// What each record offers zoom extents: arcs' axis points inside their sweep, bulge arcs,
// ellipses, control-point splines, points, and nothing of a hidden layer.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "view/FitExtents.h"
#include "view_test_support.h"

using namespace viewtest;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = 3.141592653589793;

struct Box {
  double minX, maxX, minY, maxY;
};

class FitExtentsTest : public ViewTest {
 protected:
  Box Extents() const {
    const view_detail::CExtents e = view_detail::DrawingExtents(view.CurrentMapping(100));
    EXPECT_TRUE(e.hasX && e.hasY);
    return Box{e.minX, e.maxX, e.minY, e.maxY};
  }
  CKorvaneView view;
};

void ExpectBox(const Box& got, const Box& want, double tol, const std::string& what) {
  EXPECT_NEAR(got.minX, want.minX, tol) << what;
  EXPECT_NEAR(got.maxX, want.maxX, tol) << what;
  EXPECT_NEAR(got.minY, want.minY, tol) << what;
  EXPECT_NEAR(got.maxY, want.maxY, tol) << what;
}

TEST_F(FitExtentsTest, ArcAxisPointsStrictlyInsideTheCounterClockwiseSweep) {
  // Centre (0, 0), radius 10, behind a line of no length on the arc's start point, so
  // the arc's centre seeds nothing. End points come from the viewer's constant
  // 3.14159265 (a few 1e-8 off the axes); axis points are exact.
  struct Case {
    double start, end;
    Box box;
  } cases[] = {
      {0, 90, {0, 10, 0, 10}},  // the axis points at the ends are not inside
      {45, 135, {-7.0710678, 7.0710678, 7.0710678, 10}},   // the top
      {350, 10, {9.8480775, 10, -1.7364818, 1.7364818}},   // through 360: the right
      {0, 360, {-10, 10, -10, 10}},                        // equal after the modulo: a whole turn
      {30, 30, {-10, 10, -10, 10}},                        // equal angles: the whole circle
      {-90, 90, {0, 10, -10, 10}},                         // -90 is 270: through 360
      {90, 0, {-10, 10, -10, 10}},                         // three quarters: left and bottom too
      {765, 135, {-7.0710678, 7.0710678, 7.0710678, 10}},  // 765 is 45
      {0, 90.0000001, {0, 10, 0, 10}},                     // the top just inside: offered, exact
      {180, 270, {-10, 0, -10, 0}},                        // ends on axes only
      {100, 80, {-10, 10, -10, 9.8480775}},                // the long way round: 180, 270 and 360
  };
  for (const Case& c : cases) {
    MakeTables(1, 0, 1, 0, 0);
    const double ts = c.start * 3.14159265 / 180.0;
    SetLine(0, 10 * std::cos(ts), 10 * std::sin(ts), 10 * std::cos(ts), 10 * std::sin(ts));
    SetArc(0, 0, 0, 10, c.start, c.end);
    ExpectBox(Extents(), c.box, 1e-6, std::to_string(c.start) + " .. " + std::to_string(c.end));
  }
  // An axis point is offered exactly: cy + r for the top, whatever the constant.
  MakeTables(1, 0, 1, 0, 0);
  SetLine(0, 0, 0, 0, 0);
  SetArc(0, 0, 0, 10, 0, 90.0000001);
  EXPECT_EQ(Extents().maxY, 10.0);

  // Angles that are not numbers offer no axis point (and no end point).
  MakeTables(1, 0, 1, 0, 0);
  SetLine(0, 1, 1, 1, 1);
  SetArc(0, 0, 0, 10, kNaN, 90);
  ExpectBox(Extents(), {0, 1, 1, 10}, 1e-6, "NaN start");
}

TEST_F(FitExtentsTest, BulgeArcsOfferTheirAxisPoints) {
  struct Case {
    std::vector<std::pair<double, double>> v;
    int flags;
    std::vector<double> bulges;
    Box box;
  } cases[] = {
      // A half circle from (0, 0) to (10, 0): counter-clockwise passes below.
      {{{0, 0}, {10, 0}}, 0, {1, 0}, {0, 10, -5, 0}},
      {{{0, 0}, {10, 0}}, 0, {-1, 0}, {0, 10, 0, 5}},
      // b = 0.5: centre (5, 3.75), radius 6.25, the sweep passes the bottom only.
      {{{0, 0}, {10, 0}}, 0, {0.5, 0}, {0, 10, -2.5, 0}},
      // A bulge on the last vertex of an open outline bends nothing.
      {{{0, 0}, {10, 0}}, 0, {0, 1}, {0, 10, 0, 0}},
      // Closed: the last vertex's bulge bends the closing segment (10, 0) -> (0, 0),
      // counter-clockwise above.
      {{{0, 0}, {10, 0}}, 1, {0, 1}, {0, 10, 0, 5}},
      // Bulges that are not numbers, or too big to give a finite arc, add nothing.
      {{{0, 0}, {10, 0}}, 0, {kNaN, 0}, {0, 10, 0, 0}},
      {{{0, 0}, {10, 0}}, 0, {1e300, 0}, {0, 10, 0, 0}},
  };
  for (const Case& c : cases) {
    MakeTables(0, 1, 0, 0, 0);
    SetPolyline(0, c.v, c.flags);
    SetBulges(0, c.bulges);
    ExpectBox(Extents(), c.box, 1e-9, "bulge " + std::to_string(c.bulges[0]));
  }
  // An old-style polyline closes with bit 1 of its flags and offers the same.
  MakeTables(0, 0, 0, 0, 0, 0, 1, 0);
  SetPolyline2D(0, {{0, 0}, {10, 0}}, 129);
  SetBulges2D(0, {0, 1});
  ExpectBox(Extents(), {0, 10, 0, 5}, 1e-9, "old-style closed");
}

TEST_F(FitExtentsTest, EllipsesOfferTheirTrueExtents) {
  struct Case {
    double mx, my, ratio, t0, t1;
    Box box;
  } cases[] = {
      {10, 0, 0.5, 0, 2 * kPi, {-10, 10, -5, 5}},
      {0, 10, 0.5, 0, 2 * kPi, {-5, 5, -10, 10}},
      {10, 0, 0.5, 0, kPi / 2, {0, 10, 0, 5}},
      {10, 0, 0.5, kPi / 4, 3 * kPi / 4, {-7.0710678, 7.0710678, 3.5355339, 5}},
      {10, 0, 0.5, 1, 1, {-10, 10, -5, 5}},  // equal ends: the whole ellipse
      // More than a turn is taken modulo a turn, as the curve is drawn: 0 .. pi / 2.
      {10, 0, 0.5, 0, 2.5 * kPi, {0, 10, 0, 5}},
      // Ends within a billionth of a radian: drawn whole, so fitted whole.
      {10, 0, 0.5, 1, 1 + 1e-10, {-10, 10, -5, 5}},
      {10, 0, 0.5, 0, 6.28318530717959, {-10, 10, -5, 5}},  // 2 pi as %.15g writes it
      // Turned 45 degrees: x reaches sqrt(50 + 12.5) = 7.9057 either way.
      {7.0710678118654755,
       7.0710678118654755,
       0.5,
       0,
       2 * kPi,
       {-7.9056942, 7.9056942, -7.9056942, 7.9056942}},
      // Ratio 0: the major axis as a line.
      {10, 0, 0, 0, 2 * kPi, {-10, 10, 0, 0}},
  };
  for (const Case& c : cases) {
    MakeTables(0, 0, 0, 0, 0, 1, 0, 0);
    SetEllipse(0, 0, 0, c.mx, c.my, c.ratio, c.t0, c.t1);
    ExpectBox(Extents(), c.box, 1e-6, "ellipse " + std::to_string(c.t0));
  }
  // A centre that is not a number offers nothing.
  MakeTables(1, 0, 0, 0, 0, 1, 0, 0);
  SetLine(0, 1, 2, 3, 4);
  SetEllipse(0, kNaN, 0, 10, 0, 0.5, 0, 2 * kPi);
  ExpectBox(Extents(), {1, 3, 2, 4}, 0, "NaN centre");
}

TEST_F(FitExtentsTest, SplinesOfferControlPointsWhereDrawnFromThemAndPointsTheirPoint) {
  // No fit points: the control points, whose hull holds the curve.
  MakeTables(0, 0, 0, 0, 1, 0, 0, 1);
  SetSpline(0, {});
  CSplineControl& c = SplineControl(0);
  c.ctrlX = {0, 5, 10};
  c.ctrlY = {0, 8, 0};
  SetPoint(0, -3, 2);
  ExpectBox(Extents(), {-3, 10, 0, 8}, 0, "control points and a point");

  // Fit points win: the control points are not drawn, so they stay out.
  MakeTables(0, 0, 0, 0, 1);
  SetSpline(0, {{1, 1}, {2, 2}});
  SplineControl(0).ctrlX = {100};
  SplineControl(0).ctrlY = {100};
  ExpectBox(Extents(), {1, 2, 1, 2}, 0, "fit points win");
}

// A curve through fit points can bulge beyond its points' hull (the fit points of a real
// file whose first view cut its peaks off): the structure-aware reading fits the points
// the paint draws, the classic one the fit points alone.
TEST_F(FitExtentsTest, CurvesThroughFitPointsOfferWhatIsDrawn) {
  MakeTables(0, 0, 0, 0, 1);
  SetSpline(0, {{0, 0}, {1, 10}, {2, 0}, {3, 10}, {4, 0}});
  theDrawing.kinds = CDxfKinds::FixedFive();
  ExpectBox(Extents(), {0, 4, 0, 10}, 0, "classic: the fit points");
  theDrawing.kinds = CDxfKinds::All();
  const Box b = Extents();
  EXPECT_EQ(b.minX, 0);
  EXPECT_EQ(b.maxX, 4);
  EXPECT_GT(b.maxY, 10.1);  // the curve overshoots the peaks
  EXPECT_LT(b.maxY, 11.0);
  EXPECT_EQ(b.minY, 0);
}

TEST_F(FitExtentsTest, HiddenLayersNeitherSeedNorEnterTheBox) {
  MakeTables(1, 0, 1, 0, 0, 0, 0, 1);
  SetLine(0, -50, -50, -40, -40, "kalem");
  SetArc(0, 0, 0, 10, 0, 90, "pim");
  SetPoint(0, 20, 20, "pim");
  view.LayerVisibility().SetHidden("kalem", true);
  ExpectBox(Extents(), {0, 20, 0, 20}, 1e-6, "kalem hidden");
  view.LayerVisibility().SetHidden("pim", true);
  const view_detail::CExtents none = view_detail::DrawingExtents(view.CurrentMapping(100));
  EXPECT_FALSE(none.hasX || none.hasY);
  view.LayerVisibility().ShowAll();
  ExpectBox(Extents(), {-50, 20, -50, 20}, 1e-6, "all shown");

  // Everything hidden fits as an empty drawing does.
  view.LayerVisibility().SetHidden("kalem", true);
  view.LayerVisibility().SetHidden("pim", true);
  CTestHost host(&view, 200, 100);
  view.ZoomExtents();
  EXPECT_EQ(g_scale, 100.0);
  EXPECT_EQ(g_offsetX, 100);
  EXPECT_EQ(g_offsetY, 50);
}

}  // namespace

// The fit of the whole drawing into the client area, and the mapping it sets up.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "view_test_support.h"

using namespace viewtest;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

class FitTest : public ViewTest {
 protected:
  // Fits into a client area of w x h and returns the view state.
  void Fit(int w, int h) {
    CTestHost host(&view, w, h);
    view.ZoomExtents();
  }
  void ExpectState(double scale, int offX, int offY) {
    EXPECT_EQ(g_scale, scale);
    EXPECT_EQ(g_offsetX, offX);
    EXPECT_EQ(g_offsetY, offY);
  }
  CKorvaneView view;
};

TEST_F(FitTest, WidthDecidesAndTheLineSpansTheWidth) {
  MakeTables(1, 0, 0, 0, 0);
  SetLine(0, 0, 0, 10, 2);
  Fit(200, 100);
  ExpectState(5.0, 0, 30);
  const CViewMapping map = CurrentMapping(100);
  EXPECT_EQ(map.P(0, 0), CPoint(0, 70));
  EXPECT_EQ(map.P(10, 2), CPoint(200, 30));
}

TEST_F(FitTest, HeightDecidesAndTheLineSpansTheHeight) {
  MakeTables(1, 0, 0, 0, 0);
  SetLine(0, 1, 1, 3, 9);
  Fit(200, 100);
  ExpectState(8.0, 75, -12);
  const CViewMapping map = CurrentMapping(100);
  EXPECT_EQ(map.P(1, 1), CPoint(87, 100));
  EXPECT_EQ(map.P(3, 9), CPoint(112, 0));
}

TEST_F(FitTest, EqualRatiosTakeTheHeightBranch) {
  // rx = ry = 1 exactly; the width branch would give g_offsetX = trunc(1.25) = 1, the
  // height branch gives trunc((100 - 100.5) + 1.25) = 0.
  MakeTables(1, 0, 0, 0, 0);
  SetLine(0, -0.0125, 0, 1.9975, 1);
  Fit(201, 100);
  ExpectState(1.0, 0, 0);
}

TEST_F(FitTest, WhatEachKindOffers) {
  // A circle: its bounding square.
  MakeTables(0, 0, 0, 1, 0);
  SetCircle(0, 5, 5, 5);
  Fit(200, 100);
  ExpectState(10.0, 50, 0);

  // A polyline: all its vertices (the middle one is the highest).
  MakeTables(0, 1, 0, 0, 0);
  SetPolyline(0, {{0, 0}, {5, 8}, {10, 2}}, 0);
  Fit(200, 100);
  ExpectState(8.0, 37, 0);

  // A spline: its fit points only, not the curve between them.
  MakeTables(0, 0, 0, 0, 1);
  SetSpline(0, {{0, 0}, {5, 8}, {10, 0}});
  Fit(200, 100);
  ExpectState(8.0, 37, 0);
}

TEST_F(FitTest, AnArcOffersItsEndPointsItsAxisPointsAndSeedsItsCentre) {
  // The quarter from 45 to 135 degrees: box from the centre (0, 0), the two ends and the
  // top of the sweep at (0, 10), which the window now shows on its top row. (Before the
  // axis points counted, only the ends did and the top lay above the window.)
  MakeTables(0, 0, 1, 0, 0);
  SetArc(0, 0, 0, 10, 45, 135);
  Fit(400, 100);
  ExpectState(10.0, 199, 0);  // 200 - 70.71 + 70.71 rounds just below 200
  EXPECT_EQ(CurrentMapping(100).P(0, 10).y, 0);

  // Behind a line the arc's centre is no longer a start point and stays out of the box:
  // y runs from the ends' 7.07 up to the line's 20, and the centre lands below the window.
  MakeTables(1, 0, 1, 0, 0);
  SetLine(0, 20, 20, 20, 20);
  SetArc(0, 20, 0, 10, 45, 135);
  Fit(200, 100);
  EXPECT_NEAR(g_scale, 12.928932194480442, 1e-12);
  EXPECT_EQ(g_offsetX, -54);
  EXPECT_EQ(g_offsetY, -54);
  EXPECT_GT(CurrentMapping(100).P(20, 0).y, 100);
}

TEST_F(FitTest, EmptyDrawingKeepsOneUnitPerPixelWithTheOriginInTheMiddle) {
  g_scale = 3.0;
  g_offsetX = 17;
  Fit(200, 100);
  ExpectState(100.0, 100, 50);
  // The same after a load that left every table empty.
  MakeTables(0, 0, 0, 0, 0);
  Fit(201, 101);
  ExpectState(100.0, 100, 50);
}

TEST_F(FitTest, AllPointsOnOneSpotCentreThatSpot) {
  MakeTables(2, 0, 0, 1, 0);
  SetLine(0, 3, 4, 3, 4);
  SetLine(1, 3, 4, 3, 4);
  SetCircle(0, 3, 4, 0);
  Fit(200, 100);
  ExpectState(100.0, 97, 46);
  EXPECT_EQ(CurrentMapping(100).P(3, 4), CPoint(100, 50));
}

TEST_F(FitTest, ClientSideOfNoPixelsCountsAsOne) {
  MakeTables(1, 0, 0, 0, 0);
  SetLine(0, 0, 0, 10, 2);
  for (auto [w, h] : {std::pair{0, 0}, {0, 100}, {200, 0}}) {
    Fit(w, h);
    EXPECT_TRUE(std::isfinite(g_scale) && g_scale > 0) << w << "x" << h;
  }
  Fit(0, 0);
  ExpectState(1000.0, 0, 0);
  Fit(0, 100);
  ExpectState(1000.0, 0, 49);
}

TEST_F(FitTest, FirstRecordWithoutPointsLeavesTheStartToTheFirstPointOffered) {
  MakeTables(0, 2, 0, 0, 0);
  theDrawing.polylines[0].vertexCount = 0;
  SetPolyline(1, {{1, 1}, {3, 9}}, 0);
  Fit(200, 100);
  ExpectState(8.0, 75, -12);

  MakeTables(0, 0, 0, 0, 2);
  SetSpline(1, {{1, 1}, {3, 9}});
  Fit(200, 100);
  ExpectState(8.0, 75, -12);
}

TEST_F(FitTest, NonFiniteCoordinatesStayOutOfTheBox) {
  MakeTables(3, 0, 0, 0, 0);
  SetLine(0, kNaN, kNaN, 10, 2);  // the start point itself is not finite
  SetLine(1, kNaN, 1, kInf, -kInf);
  SetLine(2, 0, 0, 0, 0);
  Fit(200, 100);
  ExpectState(5.0, 0, 30);
}

TEST_F(FitTest, ScaleStaysPositiveAndFiniteForAbsurdExtents) {
  struct Case {
    double x1, y1, x2, y2;
  } cases[] = {
      {-1e308, -1e308, 1e308, 1e308},  // hundredths overflow to infinity
      {0, 0, 1e-320, 0},               // subnormal extent
      {1e300, 1e300, 1e300 + 1e285, 1e300},
      {kInf, kNaN, -kInf, kNaN},  // nothing finite at all
  };
  for (const Case& c : cases) {
    MakeTables(1, 0, 0, 0, 0);
    SetLine(0, c.x1, c.y1, c.x2, c.y2);
    Fit(200, 100);
    EXPECT_TRUE(std::isfinite(g_scale) && g_scale >= kMinScale && g_scale <= kMaxScale)
        << c.x1 << " " << c.x2 << " -> " << g_scale;
    // And the paint through that state is defined (checked by the sanitizer build).
    PaintCalls(view, 200, 100);
  }
}

TEST_F(FitTest, FirstPaintFitsOnceAndLaterPaintsKeepTheState) {
  MakeTables(1, 0, 0, 0, 0);
  SetLine(0, 0, 0, 10, 2);
  theDrawing.fitted = 0;
  const auto calls = PaintCalls(view, 200, 100);
  EXPECT_EQ(theDrawing.fitted, 1);
  ExpectState(5.0, 0, 30);
  EXPECT_EQ(calls[1], "MoveTo 0 70");  // the same paint already uses the fit
  g_scale = 7.0;
  PaintCalls(view, 200, 100);
  EXPECT_EQ(g_scale, 7.0);
}

TEST(LayerColorIndex, NamesAreComparedExactly) {
  CKorvaneView view;
  struct Case {
    const char* layer;
    int index;
  } cases[] = {{"kalem", 2},  {"pim", 3},    {"delgi1", 4}, {"delgi2", 5}, {"delgi3", 6},
               {"freze1", 7}, {"freze2", 8}, {"0", 1},      {"Kalem", 1},  {"KALEM", 1},
               {"kalem ", 1}, {"", 1},       {"delgi4", 1}, {"pi", 1},     {"freze", 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(view.LayerColorIndex(c.layer), c.index) << c.layer;
    EXPECT_EQ(CKorvaneView::LayerColorIndexOf(c.layer), c.index) << c.layer;
  }
}

}  // namespace

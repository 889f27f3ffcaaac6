// Hover and selection at the pick points, and the Esc key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "view_test_support.h"

using namespace viewtest;

namespace {

class PickingTest : public ViewTest {
 protected:
  // The fitted line of the first fit example: ends at pixels (0, 70) and (200, 30).
  void FittedLine() {
    MakeTables(1, 0, 0, 0, 0);
    SetLine(0, 0, 0, 10, 2);
    view.ZoomExtents();
  }
  bool HoversAt(int x, int y) {
    view.HoverTest(CPoint(x, y));
    return theDrawing.lines[0].hover == 1;
  }
  // The record offers a pick point exactly at (sx, sy): the open 19 x 19 square around it.
  template <typename Flag>
  void ExpectPickPoint(int sx, int sy, Flag flag) {
    for (auto [dx, dy] : {std::pair{-9, -9}, {9, 9}, {-9, 9}, {9, -9}, {0, 0}}) {
      view.HoverTest(CPoint(sx + dx, sy + dy));
      EXPECT_EQ(flag(), 1) << sx << "," << sy << " at " << dx << "," << dy;
    }
  }
  CKorvaneView view;
  CTestHost host{&view, 200, 100};
};

TEST_F(PickingTest, OpenSquareAroundTheEndsOfTheFittedLine) {
  FittedLine();
  struct Case {
    int x, y;
    bool near;
  } cases[] = {
      {9, 79, true},    {-9, 61, true},  {10, 70, false}, {0, 60, false},   {0, 80, false},
      {-10, 70, false}, {191, 21, true}, {209, 39, true}, {210, 30, false}, {100, 50, false},
  };
  for (const Case& c : cases) EXPECT_EQ(HoversAt(c.x, c.y), c.near) << c.x << "," << c.y;
  EXPECT_EQ(host.renders, 0);  // the test itself paints nothing
}

TEST_F(PickingTest, CircleAndArcPickPoints) {
  MakeTables(0, 0, 3, 1, 0);
  SetCircle(0, 10, 5, 2);
  SetArc(0, 10, 5, 2, 0, 90);
  SetArc(1, 10, 5, 2, 0, 270);
  SetArc(2, 10, 5, 2, 0, 90);
  g_scale = 10.0;
  auto circle = [] { return theDrawing.circles[0].hover; };
  for (auto [x, y] : {std::pair{80, 50}, {100, 70}, {120, 50}, {100, 30}, {100, 50}})
    ExpectPickPoint(x, y, circle);
  view.HoverTest(CPoint(90, 60));  // between the quadrant points
  EXPECT_EQ(circle(), 0);

  auto arc = [] { return theDrawing.arcs[0].hover; };
  ExpectPickPoint(120, 50, arc);
  ExpectPickPoint(100, 30, arc);
  view.HoverTest(CPoint(100, 50));  // an arc's centre is no pick point
  EXPECT_EQ(arc(), 0);

  // 270 degrees ends at (99, 70), not (100, 70): cos is about -5.4e-9, not 0.
  auto arc270 = [] { return theDrawing.arcs[1].hover; };
  ExpectPickPoint(99, 70, arc270);
  view.HoverTest(CPoint(109, 70));
  EXPECT_EQ(arc270(), 0);
  view.HoverTest(CPoint(90, 70));
  EXPECT_EQ(arc270(), 1);
}

TEST_F(PickingTest, CirclePointsTruncateOnceAfterTheSum) {
  // a + r = 0.6 + 0.6 hundredths: the right point is at trunc(1.2) = 1, one hundredth
  // further than trunc(0.6) + trunc(0.6) would put it.
  MakeTables(0, 0, 0, 1, 0);
  SetCircle(0, 0.006, 3, 0.006);
  g_scale = 1.0;
  g_offsetX = 50;
  view.HoverTest(CPoint(60, -200));  // right point at (51, -200); the others at x = 50
  EXPECT_EQ(theDrawing.circles[0].hover, 1);
  view.HoverTest(CPoint(41, -200));
  EXPECT_EQ(theDrawing.circles[0].hover, 1);
  view.HoverTest(CPoint(40, -200));
  EXPECT_EQ(theDrawing.circles[0].hover, 0);
}

TEST_F(PickingTest, HoverAgreesWithTheExactMappingEverywhere) {
  // The hover test estimates points before it maps them exactly; around every point,
  // at scales where quotients land on whole pixels and where they saturate, it must
  // give what the plain mapping gives.
  const double xs[] = {0.0,   0.05,     0.1,     0.15, 1.0,  -0.35, 12.34,
                       -7.77, 0.123456, -5.0075, 1e7,  -2e7, 3e9};
  const double scales[] = {1.0, 5.0, 0.5, 3.0, 7.3, 1e-3, 1e6, kMinScale, kMaxScale};
  const std::int32_t offsets[] = {0, 37, -2147483647 - 1, 2147483647};
  const int heights[] = {100, 1 << 30, 2147483647};
  MakeTables(1, 0, 0, 0, 0);
  int checked = 0;
  for (int h : heights) {
    CTestHost tall(&view, 200, h);
    for (double scale : scales)
      for (std::int32_t off : offsets)
        for (double x : xs) {
          SetLine(0, x, -x, x, -x);
          g_scale = scale;
          g_offsetX = off;
          g_offsetY = -(off / 2);
          // Whole hundredths while a hundredth spans at most a pixel, else with the
          // fraction (held within the 32-bit range).
          auto hundredths = [&](double v) {
            return scale < 1.0 ? std::clamp(100.0 * v, -2147483648.0, 2147483647.0)
                               : static_cast<double>(Trunc(100.0 * v));
          };
          const std::int64_t sx = Trunc(hundredths(x) / scale + off);
          const std::int64_t sy =
              SatAdd(h, -std::int64_t{Trunc(hundredths(-x) / scale + g_offsetY)});
          for (std::int64_t dx : {-11, -10, -9, 0, 9, 10, 11})
            for (std::int64_t dy : {-10, -9, 9, 10}) {
              const std::int64_t px = std::clamp<std::int64_t>(sx + dx, INT32_MIN, INT32_MAX);
              const std::int64_t py = std::clamp<std::int64_t>(sy + dy, INT32_MIN, INT32_MAX);
              const bool near = px > sx - 10 && px < sx + 10 && py > sy - 10 && py < sy + 10;
              view.HoverTest(CPoint(static_cast<std::int32_t>(px), static_cast<std::int32_t>(py)));
              ASSERT_EQ(theDrawing.lines[0].hover, near ? 1 : 0)
                  << "x " << x << " scale " << scale << " off " << off << " h " << h << " at " << px
                  << "," << py;
              ++checked;
            }
        }
  }
  EXPECT_GT(checked, 0);
}

TEST_F(PickingTest, PickPointsKeepTheirFractionOnlyBelowAHundredthAPixel) {
  // Every kind's pick point at 500.75 hundredths in x: column 500 at g_scale 1, column
  // 501 at 0.999 (500.75 / 0.999 = 501.25), where the paint draws it. Circles were
  // always picked at whole hundredths: 500 / 0.999 = 500.5, column 500 at both.
  MakeTables(1, 1, 1, 1, 1, 1, 1, 1);
  SetLine(0, 5.0075, 0, 5.0075, 0);
  SetPolyline(0, {{5.0075, 0}}, 0);
  SetArc(0, 4.0075, 0, 1, 0, 0);
  SetCircle(0, 5.0075, 0, 0);
  SetSpline(0, {{5.0075, 0}});
  SetEllipse(0, 5.0075, 0, 0, 0, 1, 0, 0);  // every grip on its centre
  SetPolyline2D(0, {{5.0075, 0}}, 0);
  SetPoint(0, 5.0075, 0);
  struct Case {
    double scale;
    int x;
    bool nearButCircle, nearCircle;
  } cases[] = {
      {1.0, 491, true, true},   {1.0, 510, false, false},  {0.999, 491, false, true},
      {0.999, 492, true, true}, {0.999, 510, true, false}, {0.999, 511, false, false},
  };
  for (const Case& c : cases) {
    g_scale = c.scale;
    view.HoverTest(CPoint(c.x, 100));
    const BYTE want = c.nearButCircle ? 1 : 0;
    const std::string at = std::to_string(c.scale) + " at " + std::to_string(c.x);
    EXPECT_EQ(theDrawing.lines[0].hover, want) << at;
    EXPECT_EQ(theDrawing.polylines[0].hover, want) << at;
    EXPECT_EQ(theDrawing.arcs[0].hover, want) << at;
    EXPECT_EQ(theDrawing.splines[0].hover, want) << at;
    EXPECT_EQ(theDrawing.ellipses[0].hover, want) << at;
    EXPECT_EQ(theDrawing.polylines2d[0].hover, want) << at;
    EXPECT_EQ(theDrawing.points[0].hover, want) << at;
    EXPECT_EQ(theDrawing.circles[0].hover, c.nearCircle ? 1 : 0) << at;
  }
}

TEST_F(PickingTest, EveryVertexAndFitPointPicksIncludingTheLast) {
  MakeTables(0, 1, 0, 0, 1);
  SetPolyline(0, {{0, 0}, {1, 0}, {2, 5}}, 0);
  SetSpline(0, {{5, 0}, {6, 0}, {7, 5}});
  g_scale = 10.0;
  ExpectPickPoint(20, 50, [] { return theDrawing.polylines[0].hover; });
  ExpectPickPoint(70, 50, [] { return theDrawing.splines[0].hover; });
  view.HoverTest(CPoint(35, 50));
  EXPECT_EQ(theDrawing.polylines[0].hover, 0);
  EXPECT_EQ(theDrawing.splines[0].hover, 0);
  // A vertex beyond the count is not looked at.
  theDrawing.polylines[0].vertexCount = 2;
  view.HoverTest(CPoint(20, 50));
  EXPECT_EQ(theDrawing.polylines[0].hover, 0);
}

TEST_F(PickingTest, HoverIsRewrittenForEveryRecordOnEveryTest) {
  MakeTables(2, 0, 0, 0, 0);
  SetLine(0, 0, 0, 1, 0);
  SetLine(1, 1, 0, 2, 0);  // shares the end point (1, 0)
  theDrawing.lines[0].hover = 2;
  g_scale = 10.0;
  view.HoverTest(CPoint(10, 100));
  EXPECT_EQ(theDrawing.lines[0].hover, 1);
  EXPECT_EQ(theDrawing.lines[1].hover, 1);
  view.HoverTest(CPoint(20, 100));
  EXPECT_EQ(theDrawing.lines[0].hover, 0);
  EXPECT_EQ(theDrawing.lines[1].hover, 1);
  view.HoverTest(CPoint(150, 0));
  EXPECT_EQ(theDrawing.lines[1].hover, 0);
}

TEST_F(PickingTest, ClicksAccumulateTheSelectionAndEscClearsIt) {
  MakeTables(3, 0, 0, 0, 0);
  SetLine(0, 0, 0, 1, 0);
  SetLine(1, 1, 0, 2, 0);
  SetLine(2, 5, 5, 6, 5);
  g_scale = 10.0;
  view.OnLButtonDown(0, CPoint(10, 100));  // the shared end point selects both
  view.OnLButtonUp(0, CPoint(10, 100));
  EXPECT_EQ(theDrawing.lines[0].selected, 1);
  EXPECT_EQ(theDrawing.lines[1].selected, 1);
  EXPECT_EQ(theDrawing.lines[2].selected, 0);
  EXPECT_EQ(host.renders, 0);  // the click shows at the next rendering

  view.OnLButtonDown(0, CPoint(150, 20));  // empty space deselects nothing
  view.OnLButtonUp(0, CPoint(150, 20));
  EXPECT_EQ(theDrawing.lines[0].selected, 1);
  view.OnLButtonDown(0, CPoint(50, 50));  // adds the third line
  view.OnLButtonUp(0, CPoint(50, 50));
  EXPECT_EQ(theDrawing.lines[2].selected, 1);

  view.OnMouseMove(0, CPoint(50, 50));
  EXPECT_EQ(theDrawing.lines[2].hover, 1);
  const int renders = host.renders;

  MSG other{WM_KEYDOWN, 'A', 0};
  EXPECT_EQ(view.PreTranslateMessage(&other), FALSE);
  EXPECT_EQ(theDrawing.lines[0].selected, 1);
  EXPECT_EQ(host.renders, renders);

  MSG esc{WM_KEYDOWN, VK_ESCAPE, 0};
  EXPECT_EQ(view.PreTranslateMessage(&esc), FALSE);  // the key goes on its way
  for (int i = 0; i < 3; ++i) EXPECT_EQ(theDrawing.lines[i].selected, 0);
  EXPECT_EQ(theDrawing.lines[2].hover, 1);  // hover survives the Esc
  EXPECT_EQ(host.renders, renders + 1);

  MSG keyUp{0x0101, VK_ESCAPE, 0};  // only the key going down clears
  theDrawing.lines[0].selected = 1;
  view.PreTranslateMessage(&keyUp);
  EXPECT_EQ(theDrawing.lines[0].selected, 1);
  EXPECT_EQ(view.PreTranslateMessage(nullptr), FALSE);
}

TEST_F(PickingTest, EscClearsEveryKind) {
  MakeTables(1, 1, 1, 1, 1);
  theDrawing.lines[0].selected = 1;
  theDrawing.polylines[0].selected = 1;
  theDrawing.arcs[0].selected = 1;
  theDrawing.circles[0].selected = 1;
  theDrawing.splines[0].selected = 2;
  view.ClearSelection();
  EXPECT_EQ(theDrawing.lines[0].selected + theDrawing.polylines[0].selected +
                theDrawing.arcs[0].selected + theDrawing.circles[0].selected +
                theDrawing.splines[0].selected,
            0);
}

TEST_F(PickingTest, HoverDescribesTheOldViewUntilTheNextMove) {
  FittedLine();
  view.OnMouseMove(0, CPoint(0, 70));
  EXPECT_EQ(theDrawing.lines[0].hover, 1);
  view.OnMouseWheel(0, 120, CPoint(150, 50));  // the end moves away from the pointer
  EXPECT_EQ(theDrawing.lines[0].hover, 1);
  view.OnMouseMove(0, CPoint(0, 70));
  EXPECT_EQ(theDrawing.lines[0].hover, 0);
}

}  // namespace

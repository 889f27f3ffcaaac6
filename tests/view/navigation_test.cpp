// The history of views, the zoom to a box and the selection's box, the middle button's
// pan, and the selection by Shift: click flips, window and crossing drags.
#include <gtest/gtest.h>

#include "view/Measure.h"
#include "view/nav/ViewHistory.h"
#include "view/nav/ZoomToBox.h"
#include "view_test_support.h"

using namespace viewtest;

class Navigation : public ViewTest {};

TEST_F(Navigation, HistoryGoesBackAndForthAndANewViewDropsTheLaterOnes) {
  CViewHistory h;
  const CViewPlace a{10.0, 1, 2}, b{5.0, 3, 4}, c{2.5, 5, 6}, d{1.0, 7, 8};
  h.Restart(a);
  EXPECT_FALSE(h.HasPrevious());
  h.Note(b);
  h.Note(b);  // the same view again is no new view
  h.Note(c);
  EXPECT_EQ(h.Size(), 3u);
  EXPECT_EQ(h.Previous(), b);
  EXPECT_EQ(h.Previous(), a);
  EXPECT_FALSE(h.HasPrevious());
  EXPECT_EQ(h.Previous(), a);  // nothing earlier: stays
  EXPECT_EQ(h.Next(), b);
  // A new view from the middle of the history: c can no longer be reached.
  h.Note(d);
  EXPECT_FALSE(h.HasNext());
  EXPECT_EQ(h.Previous(), b);
  EXPECT_EQ(h.Previous(), a);
  // A load starts again.
  h.Restart(c);
  EXPECT_EQ(h.Size(), 1u);
  EXPECT_FALSE(h.HasPrevious() || h.HasNext());
}

TEST_F(Navigation, HistoryKeepsTheLastFiftyViews) {
  CViewHistory h;
  h.Restart({100.0, 0, 0});
  for (int i = 1; i <= 60; ++i) h.Note({100.0, i, 0});
  EXPECT_EQ(h.Size(), kViewHistoryLength);
  int back = 0;
  while (h.HasPrevious()) {
    h.Previous();
    ++back;
  }
  EXPECT_EQ(back, 49);
  EXPECT_EQ(h.Marked().offX, 11);  // views 0 .. 10 fell out
}

TEST_F(Navigation, ZoomToBoxCentresTheBoxWithItsMargin) {
  CKorvaneView view;
  CTestHost host(&view, 800, 600);
  struct Case {
    double minX, minY, maxX, maxY;
    double scale;  // hundredths per pixel after the zoom
  } cases[] = {
      {0, 0, 90, 10, 12.5},   // wide: 9000 hundredths over 800 * 0.9 pixels
      {0, 0, 10, 54, 10.0},   // tall: 5400 over 600 * 0.9
      {-5, -5, -5, -5, 7.0},  // a point: the scale stays
  };
  for (const Case& c : cases) {
    SetView(7.0, 3, 4);
    view_detail::CExtents box;
    box.Offer(c.minX, c.minY);
    box.Offer(c.maxX, c.maxY);
    ASSERT_TRUE(ZoomToBox(view, box, 0.05));
    EXPECT_DOUBLE_EQ(g_scale, c.scale);
    // The box's middle lands on the client area's middle.
    const CPoint mid = DrawingToClient(CurrentMapping(600),
                                       CDrawingPoint{(c.minX + c.maxX) / 2, (c.minY + c.maxY) / 2});
    EXPECT_NEAR(mid.x, 400, 1);
    EXPECT_NEAR(mid.y, 300, 1);
  }
  // Nothing to show: the view stays.
  SetView(7.0, 3, 4);
  EXPECT_FALSE(ZoomToBox(view, view_detail::CExtents{}));
  EXPECT_EQ(g_offsetX, 3);
  EXPECT_EQ(g_scale, 7.0);
}

TEST_F(Navigation, SelectionBoxHoldsTheSelectedShownEntitiesOnly) {
  MakeTables(2, 0, 0, 2, 0);
  SetLine(0, 0, 0, 10, 10);
  SetLine(1, 100, 100, 200, 200);
  SetCircle(0, 50, 50, 5);
  SetCircle(1, -500, 0, 1, "hidden");
  CKorvaneView view;
  CTestHost host(&view, 800, 600);
  EXPECT_FALSE(SelectionExtents(view, 600).hasX);
  theDrawing.lines[0].selected = 1;
  theDrawing.circles[0].selected = 1;
  theDrawing.circles[1].selected = 1;
  view.LayerVisibility().SetHidden("hidden", true);
  const view_detail::CExtents e = SelectionExtents(view, 600);
  EXPECT_EQ(e.minX, 0);
  EXPECT_EQ(e.minY, 0);
  EXPECT_EQ(e.maxX, 55);  // the circle's right edge, not its centre
  EXPECT_EQ(e.maxY, 55);
}

TEST_F(Navigation, MiddleButtonPansAndSelectsNothing) {
  MakeTables(1, 0, 0, 0, 0);
  SetLine(0, 0, 0, 10, 0);
  CKorvaneView view;
  CTestHost host(&view, 800, 600);
  SetView(1.0, 100, 100);
  const CPoint at = DrawingToClient(CurrentMapping(600), CDrawingPoint{0, 0});
  view.OnMButtonDown(at);
  view.OnMouseMove(0x0010, CPoint(at.x + 30, at.y + 20));
  EXPECT_EQ(g_offsetX, 130);
  EXPECT_EQ(g_offsetY, 80);  // rows count up from the bottom
  EXPECT_EQ(theDrawing.lines[0].selected, 0);
  view.OnMButtonUp(CPoint(at.x + 30, at.y + 20));
  EXPECT_EQ(view.m_bPanning, 0);
  EXPECT_EQ(host.captures, 1);
  EXPECT_EQ(host.releases, 1);
  view.OnMouseMove(0, CPoint(0, 0));
  EXPECT_EQ(g_offsetX, 130);  // released: no more pan
  // The middle button let go during a left drag leaves the left drag panning.
  view.OnLButtonDown(0x0001, CPoint(400, 300));
  view.OnMButtonDown(CPoint(400, 300));
  view.OnMButtonUp(CPoint(400, 300));
  EXPECT_EQ(view.m_bPanning, 1);
  view.OnLButtonUp(0, CPoint(400, 300));
  EXPECT_EQ(view.m_bPanning, 0);
}

TEST_F(Navigation, ShiftClickFlipsAndWindowsSelectInsideOrCrossing) {
  // Two lines side by side, a diagonal line whose box but not ink meets the crossing
  // window, and a circle.
  MakeTables(3, 0, 0, 1, 0);
  SetLine(0, 0, 0, 10, 0);
  SetLine(1, 20, 0, 30, 0);
  SetLine(2, 40, 0, 60, 20);
  SetCircle(0, 5, 30, 3);
  CKorvaneView view;
  CTestHost host(&view, 800, 600);
  SetView(10.0, 100, 100);  // 0.1 drawing units a pixel
  const auto px = [](double x, double y) {
    return DrawingToClient(CurrentMapping(600), CDrawingPoint{x, y});
  };
  // A Shift click adds, a second removes, and leaves the others alone.
  theDrawing.lines[1].selected = 1;
  view.ToggleSelectionAt(px(0, 0));
  EXPECT_EQ(theDrawing.lines[0].selected, 1);
  EXPECT_EQ(theDrawing.lines[1].selected, 1);
  view.ToggleSelectionAt(px(0, 0));
  EXPECT_EQ(theDrawing.lines[0].selected, 0);
  EXPECT_EQ(theDrawing.lines[1].selected, 1);
  view.ClearSelection();

  struct Case {
    double x0, y0, x1, y1;  // from, to (drawing units)
    int line0, line1, line2, circle;
  } cases[] = {
      // Left to right: wholly inside only. Line 1 sticks out of it.
      {-1, -1, 25, 35, 1, 0, 0, 1},
      // The same window right to left: what it touches, line 1 too.
      {25, 35, -1, -1, 1, 1, 0, 1},
      // Crossing over the diagonal's empty corner of its box: the line is not touched.
      {58, 1, 52, 5, 0, 0, 0, 0},
      // ... and over its ink.
      {52, 15, 48, 5, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    view.ClearSelection();
    view.SelectInWindow(px(c.x0, c.y0), px(c.x1, c.y1));
    EXPECT_EQ(theDrawing.lines[0].selected, c.line0) << c.x0 << " " << c.y0;
    EXPECT_EQ(theDrawing.lines[1].selected, c.line1) << c.x0 << " " << c.y0;
    EXPECT_EQ(theDrawing.lines[2].selected, c.line2) << c.x0 << " " << c.y0;
    EXPECT_EQ(theDrawing.circles[0].selected, c.circle) << c.x0 << " " << c.y0;
  }
  // A window adds to the selection; it never takes anything out of it.
  view.ClearSelection();
  theDrawing.lines[1].selected = 1;
  view.SelectInWindow(px(-1, -1), px(11, 1));
  EXPECT_EQ(theDrawing.lines[0].selected, 1);
  EXPECT_EQ(theDrawing.lines[1].selected, 1);
}

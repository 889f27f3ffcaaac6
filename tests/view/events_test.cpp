// Mouse navigation: wheel zoom about the pointer, band zoom, pan, fit again, the
// pointer grab, and the view surviving extreme use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "view_test_support.h"

using namespace viewtest;

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

class EventsTest : public ViewTest {
 protected:
  void ExpectState(double scale, int offX, int offY) {
    EXPECT_EQ(g_scale, scale);
    EXPECT_EQ(g_offsetX, offX);
    EXPECT_EQ(g_offsetY, offY);
  }
  bool ScaleSound() const { return std::isfinite(g_scale) && g_scale > 0.0; }
  CKorvaneView view;
  CTestHost host{&view, 400, 300};
};

TEST_F(EventsTest, WheelZoomsAboutThePointerInClientPixels) {
  // py = H - y = 100: the world point under (100, 200) stays there.
  EXPECT_EQ(view.OnMouseWheel(0, 120, CPoint(100, 200)), FALSE);
  ExpectState(100.0 / 1.1, -10, -10);
  EXPECT_EQ(host.renders, 1);

  ResetViewState();
  view.OnMouseWheel(0, -120, CPoint(100, 200));
  ExpectState(110.00000000000001, 9, 9);

  for (std::int16_t delta : {0, 240, 1, 32767}) {
    ResetViewState();
    view.OnMouseWheel(0, delta, CPoint(100, 200));
    ExpectState(100.0 / 1.1, -10, -10);  // one step inward whatever the delta
  }
  ResetViewState();
  view.OnMouseWheel(0, -32768, CPoint(100, 200));
  EXPECT_EQ(g_scale, 110.00000000000001);
}

TEST_F(EventsTest, WheelKeepsTheWorldPointUnderThePointer) {
  g_scale = 7.0;
  g_offsetX = 31;
  g_offsetY = -12;
  const CPoint p(250, 120);
  // World hundredths under p before the zoom.
  const double wx = (p.x - g_offsetX) * g_scale;
  const double wy = (300 - p.y - g_offsetY) * g_scale;
  for (int i = 0; i < 5; ++i) view.OnMouseWheel(0, 120, p);
  const CViewMapping map = CurrentMapping(300);
  EXPECT_NEAR(map.X(wx), p.x, 1);
  EXPECT_NEAR(map.Y(wy), p.y, 1);
}

TEST_F(EventsTest, BandZoomsToTheDraggedRectangleEitherWay) {
  for (auto [from, to] :
       {std::pair{CPoint(100, 50), CPoint(300, 100)}, {CPoint(300, 100), CPoint(100, 50)}}) {
    ResetViewState();
    host.renders = 0;
    view.OnRButtonDown(0, from);
    EXPECT_EQ(view.m_bBanding, 1);
    EXPECT_EQ(host.renders, 0);  // the press renders nothing
    view.OnMouseMove(0, to);
    EXPECT_EQ(g_bandEnd, to);
    EXPECT_EQ(g_bandStart, from);
    EXPECT_EQ(host.renders, 1);
    view.OnRButtonUp(0, CPoint(7, 9));  // the band is where the last move left it
    EXPECT_EQ(view.m_bBanding, 0);
    ExpectState(50.0, -200, -200);
    EXPECT_EQ(host.renders, 2);
  }
}

TEST_F(EventsTest, BandWithoutWidthOrHeightChangesNothing) {
  for (CPoint to : {CPoint(100, 80), CPoint(160, 50), CPoint(100, 50)}) {
    ResetViewState();
    view.OnRButtonDown(0, CPoint(100, 50));
    view.OnMouseMove(0, to);
    const int renders = host.renders;
    view.OnRButtonUp(0, to);
    ExpectState(100.0, 0, 0);
    EXPECT_EQ(host.renders, renders);
    EXPECT_EQ(view.m_bBanding, 0);
  }
}

TEST_F(EventsTest, PanFollowsThePointer) {
  g_offsetX = 10;
  g_offsetY = 20;
  view.OnLButtonDown(0, CPoint(50, 60));
  EXPECT_EQ(view.m_bPanning, 1);
  EXPECT_EQ(g_panAnchor, CPoint(50, 60));
  EXPECT_EQ(host.renders, 0);
  view.OnMouseMove(0, CPoint(55, 63));
  ExpectState(100.0, 15, 17);
  EXPECT_EQ(g_panAnchor, CPoint(55, 63));
  EXPECT_EQ(host.renders, 1);
  view.OnLButtonUp(0, CPoint(55, 63));
  EXPECT_EQ(view.m_bPanning, 0);
  EXPECT_EQ(host.renders, 1);
  view.OnMouseMove(0, CPoint(80, 80));  // no button: only the hover and the rendering
  ExpectState(100.0, 15, 17);
  EXPECT_EQ(host.renders, 2);
}

TEST_F(EventsTest, BothButtonsPanAndTheBandKeepsItsCorner) {
  view.OnRButtonDown(0, CPoint(10, 20));
  view.OnMouseMove(0, CPoint(110, 70));
  view.OnLButtonDown(0, CPoint(110, 70));
  theDrawing.fitted = 1;  // no fit in the recorded paint
  host.paint = true;
  view.OnMouseMove(0, CPoint(120, 75));
  EXPECT_EQ(g_offsetX, 10);
  EXPECT_EQ(g_offsetY, -5);
  EXPECT_EQ(g_bandEnd, CPoint(110, 70));
  // The outline stays in the picture while the band is held.
  const auto& calls = host.calls;
  EXPECT_NE(std::find(calls.begin(), calls.end(), "LineTo 110 20"), calls.end());
}

TEST_F(EventsTest, DoubleClickRestoresTheFreshFit) {
  MakeTables(1, 0, 0, 0, 0);
  SetLine(0, 1, 1, 3, 9);
  view.ZoomExtents();
  const double scale = g_scale;
  const int offX = g_offsetX, offY = g_offsetY;
  view.OnMouseWheel(0, 120, CPoint(30, 40));
  view.OnLButtonDown(0, CPoint(5, 5));
  view.OnMouseMove(0, CPoint(50, 9));
  view.OnLButtonUp(0, CPoint(50, 9));
  const int renders = host.renders;
  view.OnLButtonDblClk(0, CPoint(50, 9));
  ExpectState(scale, offX, offY);
  EXPECT_EQ(host.renders, renders + 1);
  EXPECT_EQ(view.m_bPanning, 0);
}

TEST_F(EventsTest, ButtonsGrabThePointerUntilTheLastIsReleased) {
  view.OnLButtonDown(0, CPoint(1, 1));
  EXPECT_EQ(host.captures, 1);
  view.OnLButtonUp(0, CPoint(900, 900));  // released outside the window: panning ends
  EXPECT_EQ(host.releases, 1);
  EXPECT_EQ(view.m_bPanning, 0);

  view.OnRButtonDown(0, CPoint(1, 1));
  view.OnLButtonDown(0, CPoint(1, 1));
  EXPECT_EQ(host.captures, 3);
  view.OnLButtonUp(0, CPoint(1, 1));
  EXPECT_EQ(host.releases, 1);  // the right button still holds the grab
  view.OnRButtonUp(0, CPoint(1, 1));
  EXPECT_EQ(host.releases, 2);

  // The platform's double-click sequence: down, up, double click, up.
  view.OnLButtonDown(0, CPoint(1, 1));
  view.OnLButtonUp(0, CPoint(1, 1));
  view.OnLButtonDblClk(0, CPoint(1, 1));
  view.OnLButtonUp(0, CPoint(1, 1));
  EXPECT_EQ(host.captures, 5);
  EXPECT_EQ(host.releases, 4);

  view.OnLButtonUp(0, CPoint(1, 1));  // a release without a press grabbed nothing
  EXPECT_EQ(host.releases, 4);
}

TEST_F(EventsTest, ThousandsOfWheelStepsEitherWayKeepTheViewWorking) {
  MakeTables(1, 0, 0, 1, 0);
  SetLine(0, 0, 0, 10, 2);
  SetCircle(0, 5, 1, 3);
  view.ZoomExtents();
  theDrawing.fitted = 1;
  host.paint = true;
  for (int i = 0; i < 8000; ++i) view.OnMouseWheel(0, 120, CPoint(123, 45));
  EXPECT_EQ(g_scale, kMinScale);
  EXPECT_FALSE(host.calls.empty());
  view.OnMouseMove(0, CPoint(10, 10));
  for (int i = 0; i < 16000; ++i) view.OnMouseWheel(0, -120, CPoint(-5000, 99999));
  EXPECT_EQ(g_scale, kMaxScale);
  view.OnMouseMove(0, CPoint(10, 10));
  // From either end the wheel comes back: the scale never stuck at 0 or infinity.
  view.OnMouseWheel(0, 120, CPoint(0, 0));
  EXPECT_LT(g_scale, kMaxScale);
  EXPECT_TRUE(ScaleSound());
  view.OnLButtonDblClk(0, CPoint(0, 0));
  view.OnLButtonUp(0, CPoint(0, 0));
  EXPECT_EQ(g_scale, 2.5);  // fitted again: x 0 .. 10 in 400 columns
}

TEST_F(EventsTest, OnePixelBandsZoomUntilTheFloor) {
  theDrawing.fitted = 1;
  host.paint = true;
  for (int i = 0; i < 2000; ++i) {
    view.OnRButtonDown(0, CPoint(200, 150));
    view.OnMouseMove(0, CPoint(201, 151));
    view.OnRButtonUp(0, CPoint(201, 151));
    ASSERT_TRUE(ScaleSound());
  }
  EXPECT_EQ(g_scale, kMinScale);
  // A band in a window of no size cannot magnify: the scale goes to the ceiling.
  host.Resize(0, 0);
  view.OnRButtonDown(0, CPoint(0, 0));
  view.OnMouseMove(0, CPoint(5, 5));
  view.OnRButtonUp(0, CPoint(5, 5));
  EXPECT_EQ(g_scale, kMaxScale);
  host.Resize(400, 300);
  view.OnMouseWheel(0, -120, CPoint(1, 1));
  EXPECT_TRUE(ScaleSound());
}

TEST_F(EventsTest, OffsetsSaturateInsteadOfOverflowing) {
  view.OnLButtonDown(0, CPoint(kMin, kMax));
  view.OnMouseMove(0, CPoint(kMax, kMin));
  EXPECT_EQ(g_offsetX, kMax);
  EXPECT_EQ(g_offsetY, kMax);
  view.OnMouseMove(0, CPoint(kMin, kMax));
  view.OnMouseMove(0, CPoint(kMax, kMin));
  view.OnMouseMove(0, CPoint(kMin, kMax));
  EXPECT_EQ(g_offsetX, kMin);
  EXPECT_EQ(g_offsetY, kMin);
  view.OnLButtonUp(0, CPoint(0, 0));
  // Wheel and band from the saturated state stay defined.
  view.OnMouseWheel(0, -120, CPoint(kMax, kMin));
  view.OnRButtonDown(0, CPoint(kMin, kMin));
  view.OnMouseMove(0, CPoint(kMax, kMax));
  view.OnRButtonUp(0, CPoint(kMax, kMax));
  EXPECT_TRUE(ScaleSound());
}

}  // namespace

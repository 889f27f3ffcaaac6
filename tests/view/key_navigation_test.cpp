// Navigation from the keyboard: arrows, + and -, Home.
#include <gtest/gtest.h>

#include "view/KeyNavigation.h"
#include "view_test_support.h"

using namespace viewtest;

class KeyNavigation : public ViewTest {};

TEST_F(KeyNavigation, ArrowsPanByAnEighthOfTheWindow) {
  CKorvaneView view;
  CTestHost host(&view, 800, 600);
  struct Case {
    NavigationKey key;
    std::int32_t offX, offY;
  } cases[] = {
      {NavigationKey::PanLeft, 110, 20},   // the drawing moves right: more of the left shows
      {NavigationKey::PanRight, -90, 20},  // 800 / 8 = 100
      {NavigationKey::PanUp, 10, -55},     // 600 / 8 = 75; the drawing moves down
      {NavigationKey::PanDown, 10, 95},
  };
  for (const Case& c : cases) {
    SetView(7.5, 10, 20);
    const int renders = host.renders;
    OnNavigationKey(view, c.key);
    EXPECT_EQ(g_offsetX, c.offX);
    EXPECT_EQ(g_offsetY, c.offY);
    EXPECT_EQ(g_scale, 7.5);
    EXPECT_EQ(host.renders, renders + 1);  // rendered at once
  }
  // A window of a few pixels still moves by one.
  host.Resize(3, 3);
  SetView(1.0, 0, 0);
  OnNavigationKey(view, NavigationKey::PanLeft);
  EXPECT_EQ(g_offsetX, 1);
  // Far out the offsets saturate instead of wrapping.
  host.Resize(800, 600);
  SetView(1.0, 2147483600, -2147483600);
  OnNavigationKey(view, NavigationKey::PanLeft);
  OnNavigationKey(view, NavigationKey::PanUp);
  EXPECT_EQ(g_offsetX, 2147483647);
  EXPECT_EQ(g_offsetY, -2147483647 - 1);
}

TEST_F(KeyNavigation, PlusAndMinusZoomAboutTheWindowCentre) {
  CKorvaneView view;
  CTestHost host(&view, 800, 600);
  SetView(10.0, 100, 50);
  // The world point at the centre (400, 300 from the bottom) stays there.
  const CViewMapping before = CurrentMapping(600);
  const double wx = (400 - before.offX) * before.scale;
  const double wy = (300 - before.offY) * before.scale;
  OnNavigationKey(view, NavigationKey::ZoomIn);
  EXPECT_DOUBLE_EQ(g_scale, 10.0 / kKeyZoomFactor);
  EXPECT_NEAR(wx / g_scale + g_offsetX, 400.0, 1.0);
  EXPECT_NEAR(wy / g_scale + g_offsetY, 300.0, 1.0);
  OnNavigationKey(view, NavigationKey::ZoomOut);
  EXPECT_DOUBLE_EQ(g_scale, 10.0);
  EXPECT_NEAR(wx / g_scale + g_offsetX, 400.0, 1.0);
  // The scale never leaves its range.
  SetView(kMinScale, 0, 0);
  OnNavigationKey(view, NavigationKey::ZoomIn);
  EXPECT_EQ(g_scale, kMinScale);
}

TEST_F(KeyNavigation, HomeFitsAsADoubleClickDoes) {
  MakeTables(1, 0, 0, 1, 0);
  SetLine(0, 0, 0, 100, 50);
  SetCircle(0, 50, 25, 10);
  CKorvaneView view;
  CTestHost host(&view, 800, 600);
  SetView(3.0, -500, 900);
  view.OnLButtonDblClk(0, CPoint(5, 5));
  const double scale = g_scale;
  const std::int32_t ox = g_offsetX, oy = g_offsetY;
  SetView(3.0, -500, 900);
  OnNavigationKey(view, NavigationKey::Fit);
  EXPECT_EQ(g_scale, scale);
  EXPECT_EQ(g_offsetX, ox);
  EXPECT_EQ(g_offsetY, oy);
}

// The paint seen as pixels: background, layer colours, and what covers what.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/RasterDC.h"
#include "view_test_support.h"

using namespace viewtest;

namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kCyan = 0x00FAFA;
constexpr std::uint32_t kGreen = 0x00FA00;
constexpr std::uint32_t kYellow = 0xFAFA00;
constexpr std::uint32_t kWhitePx = 0xFFFFFF;
constexpr std::uint32_t kGrayPx = 0x808080;

class RasterPaintTest : public ViewTest {
 protected:
  void Paint(CRasterDevice& target) {
    CTestHost host(&view, target.Width(), target.Height());
    CDC dc(&target);
    view.OnDraw(&dc);
  }
  CKorvaneView view;
};

TEST_F(RasterPaintTest, ColoursAndWhatCoversWhat) {
  MakeTables(1, 0, 0, 1, 0);
  SetLine(0, -5, 2, 20, 2, "pim");
  SetCircle(0, 0, 0, 3);
  SetView(10.0, 50, 40);  // world origin at pixel (50, 60)
  view.m_bBanding = 1;
  g_bandStart = CPoint(45, 58);
  g_bandEnd = CPoint(90, 70);
  CRasterDevice target(300, 100);
  target.Fill(0x123456);  // the paint replaces every pixel of the target
  Paint(target);

  EXPECT_EQ(target.Pixel(150, 10), kBlack);   // empty parts are black
  EXPECT_EQ(target.Pixel(120, 40), kCyan);    // the "pim" line on row 40
  EXPECT_EQ(target.Pixel(2, 40), kYellow);    // its start marker covers it
  EXPECT_EQ(target.Pixel(250, 40), kYellow);  // and its end marker
  EXPECT_EQ(target.Pixel(55, 88), kGreen);    // the circle outline, layer "0"
  EXPECT_EQ(target.Pixel(51, 62), kYellow);   // the centre marker covers the circle's inside
  EXPECT_EQ(target.Pixel(52, 60), kGrayPx);   // the x axis covers the centre marker
  EXPECT_EQ(target.Pixel(50, 30), kGrayPx);   // the y axis
  EXPECT_EQ(target.Pixel(148, 60), kGrayPx);  // the x axis, 100 units long at scale 10
  EXPECT_EQ(target.Pixel(48, 58), kGrayPx);   // the band's top edge covers the marker
  EXPECT_EQ(target.Pixel(90, 65), kGrayPx);   // its right edge
  EXPECT_EQ(target.Pixel(70, 66), kBlack);    // inside the band nothing is filled

  theDrawing.lines[0].hover = 1;
  Paint(target);
  EXPECT_EQ(target.Pixel(120, 40), kWhitePx);
}

TEST_F(RasterPaintTest, FirstPaintOfAFileFitsIt) {
  MakeTables(1, 0, 0, 0, 0);
  SetLine(0, 0, 0, 10, 2);
  theDrawing.fitted = 0;
  CRasterDevice target(200, 100);
  Paint(target);
  EXPECT_EQ(target.Pixel(100, 50), kGreen);   // the line crosses the middle of the window
  EXPECT_EQ(target.Pixel(1, 69), kYellow);    // start marker at (0, 70)
  EXPECT_EQ(target.Pixel(198, 31), kYellow);  // end marker at (200, 30)
}

TEST_F(RasterPaintTest, WindowOfNoSizeLeavesTheTargetAlone) {
  MakeTables(1, 0, 0, 0, 0);
  SetLine(0, 0, 0, 10, 2);
  CRasterDevice target(10, 10);
  target.Fill(0x123456);
  CTestHost host(&view, 0, 0);
  CDC dc(&target);
  view.OnDraw(&dc);
  EXPECT_EQ(target.Pixel(5, 5), 0x123456u);
  EXPECT_TRUE(std::isfinite(g_scale) && g_scale > 0);
}

TEST_F(RasterPaintTest, ExtremeZoomPaintsWithoutWritingOutsideTheImage) {
  MakeTables(1, 1, 1, 1, 1);
  SetLine(0, 0, 0, 10, 2);
  SetPolyline(0, {{0, 0}, {1e9, 1e9}, {-1e9, 5}}, 1);
  SetArc(0, 5, 1, 1e6, 10, 350);
  SetCircle(0, 5, 1, 3);
  SetSpline(0, {{0, 0}, {3, 3}, {6, 0}});
  CRasterDevice target(64, 48);
  for (double scale : {kMinScale, 1e-12, 1e-3, 1.0, 1e6, 1e12, kMaxScale}) {
    SetView(scale, 32, 24);
    Paint(target);
  }
  EXPECT_EQ(target.Pixel(32, 24), kYellow);  // at kMaxScale everything is on the origin
}

}  // namespace

// Zooming without limits, on the sample plate through the whole pipeline: thousands of
// wheel steps either way and bands of one pixel. The view clamps the scale only short of
// 0 and infinity, so after any of it the view still paints, picks and comes back.
#include <gtest/gtest.h>

#include <string>

#include "limits_support.h"

namespace limits {
namespace {

class ZoomTest : public LimitsTest {
 protected:
  void SetUp() override {
    LimitsTest::SetUp();
    ASSERT_EQ(p.Open(SKEMLIN_SAMPLES "/plate.dxf"), OpenResult::Opened);
    ASSERT_GT(theDrawing.lineCount, 0);
    ASSERT_EQ(theDrawing.fitted, 1);  // the repaint after the open fitted it
    fitScale = g_scale;
    fitX = g_offsetX;
    fitY = g_offsetY;
    const CLine& l = theDrawing.lines[0];
    linePixel = CurrentMapping(200).P(l.x1, l.y1);
  }
  int Hovered() const {
    int n = 0;
    for (int i = 0; i < theDrawing.lineCount; ++i) n += theDrawing.lines[i].hover;
    return n;
  }
  // The double click fits again exactly as after the load; the first line's end point
  // is under the pointer again.
  void ExpectRecovers() {
    p.view.OnLButtonDblClk(0, CPoint(1, 1));
    p.view.OnLButtonUp(0, CPoint(1, 1));
    EXPECT_EQ(g_scale, fitScale);
    EXPECT_EQ(g_offsetX, fitX);
    EXPECT_EQ(g_offsetY, fitY);
    p.view.OnMouseMove(0, linePixel);
    EXPECT_GT(Hovered(), 0);
    EXPECT_GT(p.host.LitPixels(), 1000);
  }

  CPipeline p{320, 200};
  double fitScale = 0;
  std::int32_t fitX = 0, fitY = 0;
  CPoint linePixel;
};

TEST_F(ZoomTest, ThousandsOfWheelStepsEitherWay) {
  for (const std::int16_t delta : {std::int16_t{120}, std::int16_t{-120}}) {
    SCOPED_TRACE(delta);
    double last = g_scale;
    for (int i = 0; i < 10000; ++i) {
      p.host.paint = i % 500 == 0;  // the picture now and then, at every depth
      const CPoint at = i % 2 ? linePixel : CPoint(i % 320, -i);
      p.view.OnMouseWheel(0, delta, at);
      ASSERT_TRUE(CPipeline::ScaleSound()) << i << " " << g_scale;
      ASSERT_TRUE(delta > 0 ? g_scale <= last : g_scale >= last) << i;
      last = g_scale;
    }
    // At its end the scale stays put, and one step the other way leaves it.
    EXPECT_EQ(g_scale, delta > 0 ? kMinScale : kMaxScale);
    p.host.paint = true;
    p.view.OnMouseWheel(0, static_cast<std::int16_t>(-delta), linePixel);
    EXPECT_NE(g_scale, delta > 0 ? kMinScale : kMaxScale);
    // Pan, hover and select at the extreme stay defined.
    p.view.OnLButtonDown(0, CPoint(5, 5));
    p.view.OnMouseMove(0, CPoint(300, 190));
    p.view.OnLButtonUp(0, CPoint(300, 190));
    ExpectRecovers();
  }
}

TEST_F(ZoomTest, BandsOfOnePixel) {
  for (int i = 0; i < 2000; ++i) {
    p.host.paint = i % 200 == 0;
    const CPoint a(i % 300, (i * 7) % 190);
    p.view.OnRButtonDown(0, a);
    p.view.OnMouseMove(0, CPoint(a.x + 1, a.y + 1));
    p.view.OnRButtonUp(0, CPoint(a.x + 1, a.y + 1));
    ASSERT_TRUE(CPipeline::ScaleSound()) << i << " " << g_scale;
  }
  EXPECT_EQ(g_scale, kMinScale);
  // A band the size of the window changes nothing more; a window of one pixel, or of
  // none, takes a band as well.
  p.host.paint = true;
  for (const auto& [w, h] : {std::pair{1, 1}, std::pair{0, 0}, std::pair{320, 200}}) {
    p.host.Resize(w, h);
    p.view.OnRButtonDown(0, CPoint(0, 0));
    p.view.OnMouseMove(0, CPoint(1, 1));
    p.view.OnRButtonUp(0, CPoint(1, 1));
    EXPECT_TRUE(CPipeline::ScaleSound()) << w << "x" << h << " " << g_scale;
  }
  ExpectRecovers();
}

}  // namespace
}  // namespace limits

// XLINE and RAY drawn as the part of them the view shows; the fit takes what is drawn:
// a dimension's drawn geometry and text, a table's and an image's block, never the
// points of what draws nothing (lines without end, references to missing blocks).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "drawing/dxf_test_file.h"
#include "framework/RasterDC.h"
#include "view/EntityCalls.h"
#include "view/FitExtents.h"
#include "view/emit/References.h"
#include "view_test_support.h"

using namespace viewtest;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(ClipUnbounded, LinesAndRaysAgainstABox) {
  struct Case {
    const char* what;
    double x, y, dx, dy;
    bool ray, hit;
    double t0, t1;
  } cases[] = {
      {"through", 5, 5, 1, 0, false, true, -5, 5},
      {"ray from inside", 5, 5, 1, 0, true, true, 0, 5},
      {"ray from outside toward", -5, 5, 2, 0, true, true, 2.5, 7.5},
      {"ray away", -5, 5, -1, 0, true, false, 0, 0},
      {"diagonal", 0, 0, 1, 1, false, true, 0, 10},
      {"parallel outside", 5, 20, 1, 0, false, false, 0, 0},
      {"no direction", 5, 5, 0, 0, false, false, 0, 0},
      {"not a number", kNaN, 5, 1, 0, false, false, 0, 0},
      {"infinite direction", 5, 5, INFINITY, 0, false, false, 0, 0},
      {"far base", 1e300, 5, -1, 0, false, true, 1e300 - 10, 1e300},
  };
  for (const Case& c : cases) {
    double t0 = 0, t1 = 0;
    const bool hit =
        view_detail::ClipUnbounded(c.x, c.y, c.dx, c.dy, c.ray, 0, 0, 10, 10, &t0, &t1);
    EXPECT_EQ(hit, c.hit) << c.what;
    if (!hit || !c.hit) continue;
    EXPECT_NEAR(t0, c.t0, 1e-9 * std::max(1.0, std::fabs(c.t0))) << c.what;
    EXPECT_NEAR(t1, c.t1, 1e-9 * std::max(1.0, std::fabs(c.t1))) << c.what;
  }
}

struct Sink {
  CRasterDevice& dev;
  void MoveTo(std::int32_t x, std::int32_t y) { dev.MoveTo(x, y); }
  void LineTo(std::int32_t x, std::int32_t y) { dev.LineTo(x, y); }
  void Marker(CPoint) {}
  void Pen(int) {}
  void Fill(const CPoint*, const int*, int, int, palette::FillTone) {}
};

// A RAY along y = 10 from x = 50, in views that show it whole, in part, or not at all:
// the pixels of its row are set exactly from its start to the image's edge, whatever the
// image's width the emitter is told.
TEST_F(ViewTest, RayDrawsWhatTheViewShowsOfIt) {
  CInsert ray;
  ray.kind = CInsert::kRay;
  ray.x = 50;
  ray.y = 10;
  ray.tx = 1;
  ray.ty = 0;
  const int w = 200, h = 50;
  for (const double offX : {0.0, -100.0, 150.0, -1e6}) {
    for (const int clientW : {0, w}) {
      CRasterDevice dev(w, h);
      CPen pen(PS_SOLID, 0, RGB(255, 255, 255));
      dev.SetPen(pen);
      Sink sink{dev};
      // One drawing unit a pixel: column x + offX, row h - (y + 0).
      const CViewMapping map{100.0, offX, 0.0, h};
      view_detail::CCurveScratch scratch;
      const view_detail::CPaintContext ctx{map, nullptr, 0, &scratch, clientW};
      view_detail::Emit(ray, ctx, sink);
      const std::uint32_t* row = dev.Pixels() + (h - 10) * dev.Stride();
      for (int x = 0; x < w; ++x) {
        const bool on = x >= 50 + offX;
        EXPECT_EQ((row[x] & 0xFFFFFF) != 0, on) << "offset " << offX << " column " << x;
      }
    }
  }
}

class DrawnFitTest : public ViewTest {
 protected:
  view_detail::CExtents Extents(const std::string& text) {
    file = std::make_unique<CTempDxf>(text);
    theDrawing.Read(file->Path());
    return view_detail::DrawingExtents(view.CurrentMapping(100));
  }
  std::unique_ptr<CTempDxf> file;
  CKorvaneView view;
};

TEST_F(DrawnFitTest, TheFitTakesWhatIsDrawn) {
  const std::string head = "0 SECTION 2 ENTITIES 0 LINE 8 0 10 100 20 100 11 110 21 110 ";
  // A dimension without a block and without a text point: its record's text point
  // (0, 0) draws nothing; the drawn extension lines, arrows and text do.
  const std::string dim = "0 DIMENSION 8 0 70 0 10 100 20 50 13 100 23 40 14 130 24 40 ";
  const std::string rest =
      "0 XLINE 8 0 10 -900 20 -900 11 1 21 0 0 RAY 8 0 10 900 20 900 11 0 21 1 "
      "0 INSERT 8 0 2 NOWHERE 10 -500 20 -500 "
      "0 ENDSEC 0 EOF";
  const view_detail::CExtents plain = Extents(head + "0 ENDSEC 0 EOF");
  ASSERT_TRUE(plain.hasX && plain.hasY);
  EXPECT_DOUBLE_EQ(plain.minX, 100.0);
  EXPECT_DOUBLE_EQ(plain.maxY, 110.0);
  const view_detail::CExtents e = Extents(head + dim + rest);
  ASSERT_TRUE(e.hasX && e.hasY);
  EXPECT_DOUBLE_EQ(e.minX, 100.0);  // the extension line at x = 100, not (0, 0)
  EXPECT_NEAR(e.maxX, 130.0, 1e-9);
  EXPECT_NEAR(e.minY, 40.0 + 0.0625, 1e-9);  // DIMEXO from the objects
  EXPECT_DOUBLE_EQ(e.maxY, 110.0);
  // The text above the dimension line counts: a dimension line higher than the
  // drawing's top shows it.
  const view_detail::CExtents high =
      Extents(head + "0 DIMENSION 8 0 70 0 10 100 20 109.9 13 100 23 40 14 130 24 40 " + rest);
  EXPECT_GT(high.maxY, 110.0);  // DIMGAP, then the text's ink
  EXPECT_LT(high.maxY, 109.9 + 0.09 + 0.18 + 0.01);
}

}  // namespace

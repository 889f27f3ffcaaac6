// What the further kinds fill, in the raster paint: the fixture's hatches by style,
// patterns and their dense tone, solids, traces, gradient, glyphs, points and the
// leader's arrowhead; and hostile hatches, each in bounded time with a defined picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/RasterDC.h"
#include "view/Palette.h"
#include "view_test_support.h"

using namespace viewtest;

namespace {

constexpr int kW = 1300, kH = 1000;

std::uint32_t Rgb(COLORREF c) { return CRasterDevice::ToRgb(c); }
const std::uint32_t kCyan = Rgb(palette::kLayerColors[2]);    // pim
const std::uint32_t kYellow = Rgb(palette::kLayerColors[1]);  // kalem
const std::uint32_t kOrange = Rgb(palette::kLayerColors[3]);  // delgi1
const std::uint32_t kRed = Rgb(palette::kLayerColors[4]);     // delgi2

class FillsTest : public ViewTest {
 protected:
  // The fixture, in tables of the drawing's own (given back before the next test makes
  // its own).
  void ReadFixture() {
    CDxf loaded;
    loaded.Read(std::string(SKEMLIN_TEST_DATA) + "/fills.dxf");
    theDrawing.Swap(loaded);
    read = true;
  }
  void TearDown() override {
    if (read) {
      CDxf none;
      theDrawing.Swap(none);  // the fixture's tables go with `none`
    }
    ViewTest::TearDown();
  }
  // A fresh paint without markers, 10 pixels a unit (scale 10) with the origin at
  // pixel (10, kH - 10), unless the view is set otherwise.
  void Paint(double scale = 10.0, int offX = 10, int offY = 10) {
    SetView(scale, offX, offY);
    view.SetMarkerMode(MarkerMode::None);
    view.SetRetainedPaintMode(RetainedPaintMode::Never);
    CTestHost host(&view, kW, kH);
    image = std::make_unique<CRasterDevice>(kW, kH);
    CDC dc(image.get());
    view.OnDraw(&dc);
  }
  // The pixel whose centre is nearest the drawing point (x, y).
  std::uint32_t At(double x, double y) const {
    const CViewMapping map = CurrentMapping(kH);
    const CPoint p = map.P(x, y);
    return image->Pixel(p.x, p.y);
  }
  // The share of pixels of colour c in the box of drawing points.
  double Share(double x0, double y0, double x1, double y1, std::uint32_t c) const {
    const CViewMapping map = CurrentMapping(kH);
    const CPoint a = map.P(x0, y1), b = map.P(x1, y0);
    std::int64_t n = 0, hit = 0;
    for (int y = a.y; y < b.y; ++y)
      for (int x = a.x; x < b.x; ++x, ++n) hit += image->Pixel(x, y) == c;
    return n ? static_cast<double>(hit) / static_cast<double>(n) : 0.0;
  }

  CKorvaneView view;
  std::unique_ptr<CRasterDevice> image;
  bool read = false;
};

TEST_F(FillsTest, TheFixturesAreasFillByTheirRules) {
  ReadFixture();
  ASSERT_EQ(theDrawing.hatchCount, 9);
  Paint();
  struct Probe {
    const char* what;
    double x, y;
    std::uint32_t colour;
  };
  const Probe probes[] = {
      {"style 0: the ring", 1.5, 1.5, kCyan},
      {"style 0: the island", 4.5, 4.5, 0},
      {"style 0: the island's island", 8, 8, kCyan},
      {"style 1: the ring", 1.5, 26.5, kCyan},
      {"style 1: the island", 4.5, 29.5, 0},
      {"style 1: the island's island", 8, 33, 0},
      {"style 2: inside the island", 4.5, 54.5, kCyan},
      {"style 2: the island's island", 8, 58, kCyan},
      {"gradient: its first colour is the pen", 48, 8, kYellow},
      {"solid: 1-2-4-3", 45, 30, kRed},
      {"solid: not the bow tie of 1-2-3-4", 41, 32.5, kRed},
      {"solid triangle", 53, 27, kRed},
      {"trace", 48, 53, kRed},
      {"point, markers off", 80, 10, kYellow},
      {"point", 90, 10, kYellow},
      {"beside the point", 90.2, 10, 0},
  };
  for (const Probe& p : probes) EXPECT_EQ(At(p.x, p.y), p.colour) << p.what;
  // Pattern lines inside their square only: ANSI31 at scale 8 (25.4 units apart) is a
  // line or two, at scale 2 a few more; nothing spills beyond the boundary.
  const double sparse = Share(20.5, 50.5, 35.5, 65.5, kOrange);
  const double denser = Share(20.5, 25.5, 35.5, 40.5, kOrange);
  EXPECT_GT(sparse, 0.0);
  EXPECT_GT(denser, sparse);
  EXPECT_LT(denser, 0.25);
  EXPECT_EQ(Share(16.5, 0, 19.5, 91, kOrange), 0.0);
  EXPECT_EQ(Share(36.5, 0, 39.5, 91, kOrange), 0.0);
  // Glyphs filled: the first text's box holds far more ink than outlines would give.
  EXPECT_GT(Share(60, 0, 77, 4, kYellow), 0.3);
  // The leader's arrowhead: tip on (100, 0) pointing back from (108, 6); its middle.
  const double size = theDrawing.arrowSize;
  ASSERT_GT(size, 1.0);
  EXPECT_EQ(At(100 + 0.8 * size * 2 / 3, 0.6 * size * 2 / 3), kCyan);
}

// A SOLID inside a block (as dimensions draw their arrowheads) fills under the
// reference's map, in the reference's layer for an entity on layer 0.
TEST_F(FillsTest, SolidsInsideBlocksFillUnderTheirReference) {
  MakeReferenceTables(1, 0, 0, 1);
  CDxf& d = theDrawing;
  CSolid& q = d.solids[0];
  q.x[0] = 0, q.y[0] = 0, q.x[1] = 4, q.y[1] = 0, q.x[2] = 0, q.y[2] = 4;
  q.hasFourth = false;
  q.space = 1;
  d.blocks.assign(1, CBlockDef{});
  d.blocks[0].name = "*D1";
  d.blocks[0].first[kTableSolids] = 0;
  d.blocks[0].end[kTableSolids] = 1;
  CInsert& r = d.inserts[0];
  r.block = "*D1";
  r.blockIndex = 0;
  r.x = 30, r.y = 20;
  r.sx = r.sy = 2;
  r.rotation = 90;
  r.layer = "delgi2";
  Paint();
  // The triangle (0,0) (4,0) (0,4) doubled and turned a quarter: (30,20) (30,28) (22,20).
  EXPECT_EQ(At(28, 22), kRed);
  EXPECT_EQ(At(29, 24), kRed);
  EXPECT_EQ(At(31, 22), 0u);
  EXPECT_EQ(At(25, 27), 0u);
}

// ANSI31 at scale 0.5 lies 1.6 units apart: at one pixel a unit a tone of a quarter of
// the pen's brightness; at ten pixels a unit, lines.
TEST_F(FillsTest, PatternsUnderTwoPixelsApartBecomeAQuarterTone) {
  ReadFixture();
  ASSERT_EQ(theDrawing.hatchCount, 9);
  const std::uint32_t quarter =
      Rgb(palette::ToneOf(palette::kLayerColors[3], palette::FillTone::Quarter));
  EXPECT_EQ(quarter, 0x403000u);
  Paint(100.0, 10, 10);
  EXPECT_EQ(At(28, 8), quarter);
  EXPECT_GT(Share(21, 1, 35, 15, quarter), 0.9);
  Paint();
  EXPECT_EQ(Share(21, 1, 35, 15, quarter), 0.0);
  EXPECT_GT(Share(21, 1, 35, 15, kOrange), 0.03);
}

// Hostile hatches: each ends (the suite's time limit catches a hang) with a defined
// picture.
TEST_F(FillsTest, HostileHatchesEndInBoundedTimeWithADefinedPicture) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  auto square = [](double x, double y, double s) {
    CHatchPath p;
    p.isPolyline = true;
    p.vx = {x, x + s, x + s, x};
    p.vy = {y, y, y + s, y + s};
    return p;
  };
  struct Case {
    const char* what;
    std::function<void(CHatch&)> make;
    double x, y;  // a point inside
    bool inked;   // drawn in the pen, or its tone, there
  };
  const Case cases[] = {
      {"an open edge path fills as if closed",
       [](CHatch& h) {
         CHatchPath p;
         p.edges.resize(3);
         const double ends[3][4] = {{0, 0, 20, 0}, {20, 0, 20, 20}, {20, 20, 0, 20}};
         for (int k = 0; k < 3; ++k) {
           p.edges[k].x0 = ends[k][0];
           p.edges[k].y0 = ends[k][1];
           p.edges[k].x1 = ends[k][2];
           p.edges[k].y1 = ends[k][3];
         }
         h.paths = {p};
         h.solid = true;
       },
       10, 10, true},
      {"a self-crossing path fills by even-odd",
       [](CHatch& h) {
         CHatchPath p;
         p.isPolyline = true;
         p.vx = {0, 20, 20, 0};
         p.vy = {0, 20, 0, 20};
         h.paths = {p};
         h.solid = true;
       },
       16, 10, true},
      {"a million edges",
       [](CHatch& h) {
         CHatchPath p;
         p.isPolyline = true;
         for (int i = 0; i < 1000000; ++i) {
           const double a = 6.283185307179586 * i / 1000000;
           p.vx.push_back(10 + 10 * std::cos(a));
           p.vy.push_back(10 + 10 * std::sin(a));
         }
         h.paths = {p};
         h.solid = true;
       },
       10, 10, true},
      {"65,536 paths, nested by style 1",
       [&](CHatch& h) {
         for (int i = 0; i < 65535; ++i)
           h.paths.push_back(square(0.1 * (i % 256), 0.1 * (i / 256), 0.05));
         h.paths.push_back(square(-1, -1, 30));
         h.style = 1;
         h.solid = true;
       },
       27, 27, true},
      {"a pattern line without offset draws nothing",
       [&](CHatch& h) {
         h.paths = {square(0, 0, 20)};
         h.patternLines = {{45, 0, 0, 0, 0, {}}};
       },
       10, 10, false},
      {"a pattern line of 10^9 lines across is a tone",
       [&](CHatch& h) {
         h.paths = {square(0, 0, 20)};
         h.patternLines = {{0, 0, 0, 0, 2e-8, {}}};
       },
       10, 10, true},
      {"a NaN angle draws no line",
       [&](CHatch& h) {
         h.paths = {square(0, 0, 20)};
         h.patternLines = {{kNaN, 0, 0, 1, 1, {1, -1}}};
       },
       10, 10, false},
      {"dashes of 10^-300 are solid lines",
       [&](CHatch& h) {
         h.paths = {square(0, 0, 20)};
         h.patternLines = {{0, 0, 0.05, 0, 5, {1e-300, -1e-300}}};
       },
       10, 10.05, true},
      {"a base point at 1e300, where steps are not exact, is a tone",
       [&](CHatch& h) {
         h.paths = {square(0, 0, 20)};
         h.patternLines = {{30, 1e300, 1e300, 0, 1, {0.5, -0.5}}};
       },
       10, 10, true},
  };
  for (const Case& c : cases) {
    ResetViewState();
    MakeReferenceTables(0, 0, 1);
    theDrawing.hatches[0].layer = "kalem";
    c.make(theDrawing.hatches[0]);
    Paint();
    const std::uint32_t p = At(c.x, c.y);
    EXPECT_EQ(p != 0, c.inked) << c.what << ": " << p;
  }
}

}  // namespace

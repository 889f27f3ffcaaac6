// Curves wholly outside the image are not flattened: the pixels stay those of the full
// run, whatever the view.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/RasterDC.h"
#include "random_drawing.h"
#include "view/EntityCalls.h"
#include "view_test_support.h"

using namespace viewtest;

namespace {

// Draws an entity's calls straight into a raster image, counting them.
struct RasterSink {
  CRasterDevice& dev;
  std::int64_t calls = 0;
  void MoveTo(std::int32_t x, std::int32_t y) {
    ++calls;
    dev.MoveTo(x, y);
  }
  void LineTo(std::int32_t x, std::int32_t y) {
    ++calls;
    dev.LineTo(x, y);
  }
  void Arc(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
           std::int32_t y3, std::int32_t x4, std::int32_t y4) {
    ++calls;
    dev.Arc(x1, y1, x2, y2, x3, y3, x4, y4);
  }
  void Marker(CPoint) {}
  void Pen(int) {}
  void Fill(const CPoint* pts, const int* counts, int n, int mode, palette::FillTone) {
    ++calls;
    dev.SetPolyFillMode(mode);
    dev.PolyPolygon(pts, counts, n);
  }
};

struct Frame {
  std::vector<std::uint32_t> pixels;
  std::int64_t calls = 0;
};

// Every record's calls, with or without the image's width for culling.
Frame Draw(const CViewMapping& map, int w, bool cull) {
  CRasterDevice dev(w, map.h);
  CPen pen(PS_SOLID, 0, RGB(255, 255, 255));
  dev.SetPen(pen);
  RasterSink sink{dev};
  view_detail::CCurveScratch scratch;
  const view_detail::CPaintContext ctx{map, nullptr, 0, &scratch, cull ? w : 0};
  view_detail::ForEachRecord([&](const auto& r) {
    if constexpr (!std::is_same_v<std::decay_t<decltype(r)>, CSpline>)
      view_detail::Emit(r, ctx, sink);
    else if (view_detail::DrawnControl(r))
      view_detail::EmitControlSpline(*view_detail::DrawnControl(r), ctx, sink);
  });
  Frame f;
  f.calls = sink.calls;
  const std::uint32_t* row = dev.Pixels();
  for (int y = 0; y < dev.Height(); ++y, row += dev.Stride())
    f.pixels.insert(f.pixels.end(), row, row + w);
  return f;
}

class CurveCullingTest : public ViewTest {};

TEST_F(CurveCullingTest, CulledCurvesLeaveEveryPixelAsTheFullRunDrawsIt) {
  // A small random drawing of bulge arcs, ellipses and control-point splines.
  std::uint64_t state = 12345;
  auto unit = [&] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(state >> 11) * (1.0 / 9007199254740992.0);
  };
  MakeTables(0, 6, 0, 0, 4, 6, 0, 0);
  for (int i = 0; i < 6; ++i) {
    std::vector<std::pair<double, double>> v;
    std::vector<double> b;
    for (int j = 0; j < 5; ++j) {
      v.push_back({unit() * 100, unit() * 100});
      b.push_back(unit() < 0.2 ? 0.0 : (unit() - 0.5) * 4);
    }
    SetPolyline(i, v, i % 2);
    SetBulges(i, b);
    SetEllipse(i, unit() * 100, unit() * 100, (unit() - 0.5) * 40, (unit() - 0.5) * 40, unit(),
               unit() * 6, unit() * 6);
  }
  for (int i = 0; i < 4; ++i) {
    SetSpline(i, {});
    CSplineControl& c = SplineControl(i);
    c.degree = 1 + i % 3;
    for (int j = 0; j < 6; ++j) {
      c.ctrlX.push_back(unit() * 100);
      c.ctrlY.push_back(unit() * 100);
    }
  }
  const int w = 96, h = 64;
  int culledViews = 0;
  for (int k = 0; k < 300; ++k) {
    // Scales from 1e-3 to 1e3 hundredths a pixel, views anywhere over the drawing.
    const double scale = std::pow(10.0, unit() * 6 - 3);
    const double span = 10000.0 / scale;
    const CViewMapping map{scale, -unit() * span + w / 2.0, -unit() * span + h / 2.0, h};
    const Frame full = Draw(map, w, false);
    const Frame culled = Draw(map, w, true);
    ASSERT_TRUE(full.pixels == culled.pixels) << "scale " << scale << " view " << k;
    EXPECT_LE(culled.calls, full.calls);
    culledViews += culled.calls < full.calls;
  }
  EXPECT_GT(culledViews, 100);  // most zoomed-in views leave curves out
}

// References skip the instances and the entities whose boxes map outside the image, and
// the culling inside an instance that lies wholly inside it: the pixels stay the same.
TEST_F(CurveCullingTest, CulledReferencesLeaveEveryPixelAsTheFullWalkDrawsIt) {
  int culledViews = 0;
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    CRandomDrawing g(seed);
    g.Fill(g.Int(20, 80), g.Int(0, 20), g.Int(0, 20), g.Int(0, 20), 0, 100.0);
    if (theDrawing.insertCount == 0) g.AddReferences(100.0);
    const int w = 120, h = 80;
    for (int k = 0; k < 60; ++k) {
      const double scale = std::pow(10.0, g.Uniform(-1, 3));
      const double span = 10000.0 / scale;
      const CViewMapping map{scale, g.Uniform(-span, span) + w / 2.0,
                             g.Uniform(-span, span) + h / 2.0, h};
      const Frame full = Draw(map, w, false);
      const Frame culled = Draw(map, w, true);
      ASSERT_TRUE(full.pixels == culled.pixels) << "seed " << seed << " view " << k;
      culledViews += culled.calls < full.calls;
    }
  }
  EXPECT_GT(culledViews, 50);
}

}  // namespace

// PolyPolygon on every device: the raster pixel rule against a per-pixel reference,
// queued, tiled and parallel drawing against drawing at once, the recorder's log, and
// the one filled path of SVG and PDF.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "framework/RasterDC.h"
#include "framework/RecordingDC.h"
#include "framework/ThreadPool.h"
#include "framework/vector/PdfDevice.h"
#include "framework/vector/SvgDevice.h"
#include "vector_test_support.h"

namespace {

__extension__ typedef __int128 i128;

struct Area {
  std::vector<CPoint> pts;
  std::vector<int> counts;
};

// The rule stated plainly, pixel by pixel: the centre (x + 0.5, y + 0.5) counts every
// edge crossing its row at or left of it, +1 going down, -1 going up. In doubled
// coordinates the centre is odd and the corners even, so a centre never lies on a
// vertex's row.
bool Inside(const Area& a, std::int64_t x, std::int64_t y, bool winding) {
  const i128 cx = 2 * x + 1, cy = 2 * y + 1;
  std::int64_t count = 0;
  std::size_t at = 0;
  for (int n : a.counts) {
    for (int i = 0; i < n; ++i) {
      const CPoint p = a.pts[at + static_cast<std::size_t>(i)];
      const CPoint q = a.pts[at + static_cast<std::size_t>((i + 1) % n)];
      i128 x0 = 2 * i128{p.x}, y0 = 2 * i128{p.y}, x1 = 2 * i128{q.x}, y1 = 2 * i128{q.y};
      int dir = 1;
      if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        dir = -1;
      }
      if (!(y0 < cy && cy < y1)) continue;
      // The crossing lies at or left of the centre.
      if ((cx - x0) * (y1 - y0) - (cy - y0) * (x1 - x0) >= 0) count += dir;
    }
    at += static_cast<std::size_t>(n);
  }
  return winding ? count != 0 : (count & 1) != 0;
}

constexpr COLORREF kBrush = RGB(0, 200, 0);
constexpr std::uint32_t kBrushRgb = CRasterDevice::ToRgb(kBrush);

void Fill(CDC& dc, const Area& a, bool winding) {
  dc.SetPolyFillMode(winding ? WINDING : ALTERNATE);
  dc.PolyPolygon(a.pts.data(), a.counts.data(), static_cast<int>(a.counts.size()));
}

// The first pixel where the image and the rule disagree, or "".
std::string Mismatch(const CRasterDevice& d, const Area& a, bool winding) {
  for (int y = 0; y < d.Height(); ++y)
    for (int x = 0; x < d.Width(); ++x) {
      const bool set = d.Pixel(x, y) == kBrushRgb;
      if (set != Inside(a, x, y, winding))
        return std::to_string(x) + "," + std::to_string(y) + (set ? " set" : " unset");
    }
  return "";
}

Area Ring(std::initializer_list<CPoint> pts) {
  return Area{std::vector<CPoint>(pts), {static_cast<int>(pts.size())}};
}
Area Rings(std::initializer_list<std::vector<CPoint>> rings) {
  Area a;
  for (const auto& r : rings) {
    a.pts.insert(a.pts.end(), r.begin(), r.end());
    a.counts.push_back(static_cast<int>(r.size()));
  }
  return a;
}

struct Shape {
  const char* name;
  Area area;
};

std::vector<Shape> Shapes() {
  constexpr int M = INT_MAX, m = INT_MIN;
  return {
      {"square", Ring({{2, 2}, {9, 2}, {9, 7}, {2, 7}})},
      {"triangle", Ring({{1, 1}, {30, 5}, {8, 20}})},
      {"pentagram", Ring({{16, 1}, {25, 28}, {2, 11}, {30, 11}, {7, 28}})},
      {"bow tie", Ring({{1, 1}, {30, 20}, {30, 1}, {1, 20}})},
      {"nested, same turn",
       Rings({{{1, 1}, {30, 1}, {30, 20}, {1, 20}}, {{8, 5}, {20, 5}, {20, 15}, {8, 15}}})},
      {"nested, opposite turn",
       Rings({{{1, 1}, {30, 1}, {30, 20}, {1, 20}}, {{8, 5}, {8, 15}, {20, 15}, {20, 5}}})},
      {"overlapping rings",
       Rings({{{1, 1}, {20, 1}, {20, 15}, {1, 15}}, {{10, 6}, {30, 6}, {30, 22}, {10, 22}}})},
      {"sliver", Ring({{0, 3}, {31, 4}, {0, 4}})},
      {"two points and one", Rings({{{3, 3}, {20, 9}}, {{5, 5}}})},
      {"collinear and doubled back", Ring({{2, 2}, {10, 2}, {20, 2}, {20, 12}, {20, 6}, {2, 12}})},
      {"partly outside", Ring({{-10, -5}, {45, 8}, {12, 40}})},
      {"whole image from far out", Ring({{-1000000, -1000000}, {1000000, -999999}, {0, 3000000}})},
      {"int range corners", Ring({{m, m}, {M, m}, {M, M}, {m, M}})},
      {"huge crossing", Ring({{m, 10}, {M, 12}, {M, -3}, {20, M}, {m, m}})},
      {"huge spike", Ring({{m, m}, {16, 11}, {M, m}, {M, M}, {17, 12}, {m, M}})},
      {"outside", Ring({{40, 1}, {60, 1}, {60, 20}})},
  };
}

// Every shape in both modes sets exactly the pixels whose centres the rule puts inside.
TEST(RasterFill, PixelCentresInsideByTheRule) {
  for (const Shape& s : Shapes())
    for (bool winding : {false, true}) {
      CRasterDevice dev(32, 24);
      dev.SetTileSize(0);
      CDC dc(&dev);
      CBrush brush(kBrush);
      dc.SelectObject(&brush);
      Fill(dc, s.area, winding);
      EXPECT_EQ(Mismatch(dev, s.area, winding), "")
          << s.name << (winding ? " winding" : " alternate");
    }
}

// The rule in one picture: a square's left and top edges take their pixels, the right and
// bottom ones do not, and two areas sharing an edge set each pixel once.
TEST(RasterFill, SharedEdgesSetEachPixelOnce) {
  CRasterDevice dev(8, 6);
  dev.SetTileSize(0);
  CDC dc(&dev);
  CBrush brush(kBrush);
  dc.SelectObject(&brush);
  Fill(dc, Ring({{1, 1}, {5, 1}, {5, 4}, {1, 4}}), false);
  std::string rows;
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) rows += dev.Pixel(x, y) ? '#' : '.';
    rows += '\n';
  }
  EXPECT_EQ(rows, "........\n.####...\n.####...\n.####...\n........\n........\n");

  // A fan of triangles about one point covering a square: no gap, no pixel twice.
  const std::vector<CPoint> rim = {{0, 0},   {13, 0},  {29, 0}, {29, 11},
                                   {29, 21}, {17, 21}, {0, 21}, {0, 9}};
  const CPoint hub{11, 8};
  std::vector<int> times(29 * 21, 0);
  for (std::size_t i = 0; i < rim.size(); ++i) {
    CRasterDevice tri(29, 21);
    tri.SetTileSize(0);
    CDC tdc(&tri);
    tdc.SelectObject(&brush);
    Fill(tdc, Ring({hub, rim[i], rim[(i + 1) % rim.size()]}), i % 2 == 0);
    for (int y = 0; y < 21; ++y)
      for (int x = 0; x < 29; ++x)
        times[static_cast<std::size_t>(y * 29 + x)] += tri.Pixel(x, y) != 0;
  }
  for (int k = 0; k < 29 * 21; ++k)
    EXPECT_EQ(times[static_cast<std::size_t>(k)], 1) << k % 29 << "," << k / 29;
}

// Random rings, near and far, against the rule.
TEST(RasterFill, RandomRingsFollowTheRule) {
  std::mt19937 rng(21);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int round = 0; round < 60; ++round) {
    Area a;
    const int rings = pick(1, 3);
    for (int r = 0; r < rings; ++r) {
      const int n = pick(3, 9);
      for (int i = 0; i < n; ++i) {
        const bool far = pick(0, 9) == 0;
        a.pts.push_back(far ? CPoint(pick(-2000000000, 2000000000), pick(-2000000000, 2000000000))
                            : CPoint(pick(-8, 48), pick(-8, 38)));
      }
      a.counts.push_back(n);
    }
    for (bool winding : {false, true}) {
      CRasterDevice dev(40, 30);
      dev.SetTileSize(0);
      CDC dc(&dev);
      CBrush brush(kBrush);
      dc.SelectObject(&brush);
      Fill(dc, a, winding);
      ASSERT_EQ(Mismatch(dev, a, winding), "") << "round " << round << (winding ? " winding" : "");
    }
  }
}

// Fills among lines, drawn at once, queued in tiles of any size, on several threads, and
// through the paint's off-screen copy: the same pixels.
TEST(RasterFill, QueuedTiledAndParallelFillsMatchDrawingAtOnce) {
  constexpr int kW = 700, kH = 530;  // 3 x 3 tiles of 256
  std::mt19937 rng(7);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  struct Call {
    bool fill;
    bool winding;
    COLORREF colour;
    Area area;
  };
  std::vector<Call> calls;
  for (int i = 0; i < 400; ++i) {
    Call c{pick(0, 2) > 0, pick(0, 1) == 1, RGB(pick(1, 255), pick(0, 255), pick(0, 255)), {}};
    const int n = c.fill ? pick(3, 12) : 2;
    const int cx = pick(-100, kW + 100), cy = pick(-100, kH + 100), r = pick(2, 400);
    for (int k = 0; k < n; ++k) {
      const bool far = pick(0, 30) == 0;
      c.area.pts.push_back(far ? CPoint(pick(INT_MIN, INT_MAX - 1), pick(INT_MIN, INT_MAX - 1))
                               : CPoint(cx + pick(-r, r), cy + pick(-r, r)));
    }
    c.area.counts.push_back(n);
    calls.push_back(std::move(c));
  }
  auto replay = [&](CDC& dc) {
    std::vector<CBrush> brushes;
    std::vector<CPen> pens;
    brushes.reserve(calls.size());
    pens.reserve(calls.size());
    for (const Call& c : calls) {
      if (c.fill) {
        brushes.emplace_back(c.colour);
        dc.SelectObject(&brushes.back());
        Fill(dc, c.area, c.winding);
      } else {
        pens.emplace_back(PS_SOLID, 0, c.colour);
        dc.SelectObject(&pens.back());
        dc.MoveTo(c.area.pts[0].x, c.area.pts[0].y);
        dc.LineTo(c.area.pts[1].x, c.area.pts[1].y);
      }
    }
  };
  auto same = [](const CRasterDevice& a, const CRasterDevice& b) {
    const std::uint32_t *pa = a.Pixels(), *pb = b.Pixels();
    for (int y = 0; y < a.Height(); ++y)
      for (int x = 0; x < a.Width(); ++x)
        if (pa[y * a.Stride() + x] != pb[y * b.Stride() + x])
          return std::to_string(x) + "," + std::to_string(y);
    return std::string();
  };
  CRasterDevice ref(kW, kH);
  ref.SetTileSize(0);
  {
    CDC dc(&ref);
    replay(dc);
  }
  std::int64_t set = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) set += ref.Pixel(x, y) != 0;
  ASSERT_GT(set, kW * kH / 4);  // the calls do cover the image

  CThreadPool& pool = CThreadPool::Instance();
  const int before = pool.Threads();
  for (int threads : {1, 4}) {
    pool.SetThreads(threads);
    for (int tile : {16, 64, 256, CRasterDevice::kAutoTiles}) {
      CRasterDevice tiled(kW, kH);
      tiled.SetTileSize(tile);
      CDC dc(&tiled);
      replay(dc);
      EXPECT_EQ(same(tiled, ref), "") << "tile " << tile << ", threads " << threads;
    }
    CRasterDevice window(kW, kH);
    CDC target(&window);
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(&target));
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&target, kW, kH));
    CBitmap* old = mem.SelectObject(&bmp);
    replay(mem);
    ASSERT_TRUE(target.BitBlt(0, 0, kW, kH, &mem, 0, 0, SRCCOPY));
    EXPECT_EQ(same(window, ref), "") << "copied, threads " << threads;
    mem.SelectObject(old);
  }
  pool.SetThreads(before);
}

// A ring of a million edges across the image, in both modes, drawn and queued: defined
// pixels in bounded time (the rule at a sample of pixels).
TEST(RasterFill, AMillionEdgesStayBounded) {
  Area a;
  constexpr int kN = 1000000;
  for (int i = 0; i < kN; ++i) {
    // A saw-tooth rim: down the left side in tiny steps, back up on the right.
    const int y = i / 2 * 600 / (kN / 2);
    a.pts.push_back(i < kN / 2 ? CPoint(10 + (i % 3), y * 2) : CPoint(500 - (i % 5), 1200 - y * 2));
  }
  a.counts.push_back(kN);
  for (int tile : {0, 256}) {
    CRasterDevice dev(512, 600);
    dev.SetTileSize(tile);
    CDC dc(&dev);
    CBrush brush(kBrush);
    dc.SelectObject(&brush);
    Fill(dc, a, tile != 0);
    for (int y = 0; y < 600; y += 97)
      for (int x = 0; x < 512; x += 89)
        ASSERT_EQ(dev.Pixel(x, y) == kBrushRgb, Inside(a, x, y, tile != 0)) << x << "," << y;
  }
}

TEST(RasterFill, BadArgumentsDrawNothing) {
  CRasterDevice dev(10, 10);
  CDC dc(&dev);
  CBrush brush(kBrush);
  dc.SelectObject(&brush);
  const CPoint pts[3] = {{0, 0}, {9, 0}, {0, 9}};
  const int counts[2] = {3, -1};
  EXPECT_FALSE(dc.PolyPolygon(pts, counts, 0));
  EXPECT_FALSE(dc.PolyPolygon(nullptr, counts, 1));
  EXPECT_FALSE(dc.PolyPolygon(pts, nullptr, 1));
  EXPECT_FALSE(dc.PolyPolygon(pts, counts, 2));  // a negative count
  EXPECT_EQ(dc.SetPolyFillMode(7), 0);
  EXPECT_EQ(dc.GetPolyFillMode(), ALTERNATE);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) ASSERT_EQ(dev.Pixel(x, y), 0u);
  EXPECT_TRUE(dc.PolyPolygon(pts, counts, 1));
  EXPECT_EQ(dev.Pixel(1, 1), kBrushRgb);
  CDC none;
  EXPECT_FALSE(none.PolyPolygon(pts, counts, 1));
}

TEST(RasterFill, TheRecorderLogsTheModeTheRingsAndThePoints) {
  CRecordingDevice rec;
  CDC dc(&rec);
  const Area a = Rings({{{1, 2}, {3, 4}, {5, 6}}, {{7, 8}, {9, 10}}});
  Fill(dc, a, true);
  const std::vector<CDCRecord>& r = rec.Records();
  ASSERT_EQ(r.size(), 9u);
  EXPECT_EQ(r[0].op, DCOp::SetPolyFillMode);
  EXPECT_EQ(r[0].args[0], WINDING);
  EXPECT_EQ(r[1].op, DCOp::PolyPolygon);
  EXPECT_EQ(r[1].args[0], 2);
  EXPECT_EQ(r[1].args[1], 5);
  EXPECT_EQ(r[2].op, DCOp::PolyRing);
  EXPECT_EQ(r[2].args[0], 3);
  EXPECT_EQ(r[5].op, DCOp::PolyVertex);
  EXPECT_EQ(r[5].args[0], 5);
  EXPECT_EQ(r[5].args[1], 6);
  EXPECT_EQ(r[6].op, DCOp::PolyRing);
  EXPECT_EQ(r[6].args[0], 2);
  EXPECT_EQ(r[8].args[0], 9);
  EXPECT_EQ(r[8].args[1], 10);
}

class VectorFill : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/skemlin-fill-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string dir;
};

// One filled path per call, its rule named, no outline; rings far out are cut to the
// page so the numbers stay small.
TEST_F(VectorFill, SvgAndPdfWriteOneFilledPathByTheRule) {
  using namespace vectortest;
  auto draw = [](CDC& dc) {
    CBrush brush(RGB(10, 20, 30));
    dc.SelectObject(&brush);
    Fill(dc, Rings({{{1, 1}, {30, 1}, {30, 20}, {1, 20}}, {{8, 5}, {20, 5}, {20, 15}, {8, 15}}}),
         false);
    Fill(dc, Ring({{INT_MIN, INT_MIN}, {INT_MAX, 10}, {5, INT_MAX}}), true);
  };
  CSvgDevice svg(40, 30);
  {
    CDC dc(&svg);
    draw(dc);
  }
  std::string error;
  ASSERT_TRUE(svg.WriteFile(dir + "/f.svg", &error)) << error;
  std::vector<XmlElement> els;
  std::string why;
  ASSERT_TRUE(ParseXml(ReadAll(dir + "/f.svg"), &els, &why)) << why;
  const std::vector<XmlElement> paths = Named(els, "path");
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[0].attrs.at("d"), "M1,1 L30,1 L30,20 L1,20 Z M8,5 L20,5 L20,15 L8,15 Z");
  EXPECT_EQ(paths[0].attrs.at("fill"), "#0a141e");
  EXPECT_EQ(paths[0].attrs.at("fill-rule"), "evenodd");
  EXPECT_EQ(paths[0].attrs.count("stroke"), 0u);
  EXPECT_EQ(paths[1].attrs.count("fill-rule"), 0u);
  for (double v : ParsePath(paths[1].attrs.at("d")).numbers) {
    EXPECT_GE(v, -2.0);
    EXPECT_LE(v, 42.0);
  }

  CPdfDevice pdf(40, 30);
  {
    CDC dc(&pdf);
    draw(dc);
  }
  ASSERT_TRUE(pdf.WriteFile(dir + "/f.pdf", &error)) << error;
  const PdfFile file = ReadPdf(ReadAll(dir + "/f.pdf"));
  ASSERT_TRUE(file.ok) << file.why;
  int evenOdd = 0, nonZero = 0;
  for (const PdfOp& op : file.ops) {
    evenOdd += op.op == "f*";
    nonZero += op.op == "f";
    EXPECT_NE(op.op, "S");
  }
  EXPECT_EQ(evenOdd, 1);
  EXPECT_EQ(nonZero, 2);  // the black ground and the second fill
}

}  // namespace

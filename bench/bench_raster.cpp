// Raw primitive throughput of the raster device into a 1920 x 1080 image: lines of
// several lengths, runs of short segments (what splines become), 8 x 8 marker discs,
// circles and arcs of radius 5 to 500, huge circles of which a few pixels show, huge
// circles around the window (nothing shows), and the frame copy. Where Qt 6 is built
// in, the same calls through QPainter on a QImage for comparison.
//
//   bench_raster                               (all)
//   bench_raster --benchmark_filter=Raster/    (or Qt/, Marker, Circle, Huge, ...)
//
// items_per_second counts primitives (lines, discs, arcs); each run draws the same
// precomputed set, so Raster and Qt figures compare call for call. Each iteration ends
// with the finished image (our device draws its queued calls then).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "framework/DC.h"
#include "framework/RasterDC.h"
#include "framework/Trunc.h"

#ifdef SKEMLIN_HAVE_QT
#include "QtPainterDevice.h"
#endif

namespace {
constexpr int kW = 1920;
constexpr int kH = 1080;
constexpr int kBatch = 4096;  // primitives per iteration

struct Prim {
  int v[8];
};

std::mt19937& Rng() {
  static std::mt19937 rng(20240611);
  return rng;
}
int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(Rng()); }
double UniformReal(double lo, double hi) {
  return std::uniform_real_distribution<double>(lo, hi)(Rng());
}

// Lines of the given length at random angles, inside the image.
std::vector<Prim> Lines(int len) {
  std::vector<Prim> out;
  while (out.size() < kBatch) {
    const double a = UniformReal(0, 2 * M_PI);
    const int x0 = Uniform(0, kW - 1), y0 = Uniform(0, kH - 1);
    const int x1 = x0 + Trunc(std::round(len * std::cos(a)));
    const int y1 = y0 + Trunc(std::round(len * std::sin(a)));
    if (x1 < 0 || x1 >= kW || y1 < 0 || y1 >= kH) continue;
    out.push_back({{x0, y0, x1, y1}});
  }
  return out;
}

// Lines crossing the image from far outside (1e6 .. 2e9 pixels long).
std::vector<Prim> ClippedLines() {
  std::vector<Prim> out;
  for (int i = 0; i < kBatch; ++i) {
    const double a = UniformReal(0, 2 * M_PI), r = std::pow(10.0, UniformReal(6, 9.3));
    const int cx = Uniform(0, kW - 1), cy = Uniform(0, kH - 1);
    out.push_back({{Trunc(cx - r * std::cos(a)), Trunc(cy - r * std::sin(a)),
                    Trunc(cx + r * std::cos(a)), Trunc(cy + r * std::sin(a))}});
  }
  return out;
}

// 8 x 8 markers around random points; some touch the edges.
std::vector<Prim> Markers() {
  std::vector<Prim> out;
  for (int i = 0; i < kBatch; ++i) {
    const int x = Uniform(-2, kW + 2), y = Uniform(-2, kH + 2);
    out.push_back({{x - 4, y - 4, x + 4, y + 4}});
  }
  return out;
}

// Circles (full: start and end on the first corner) or arcs (random rays) of radius r,
// inside the image where they fit.
std::vector<Prim> Circles(int r, bool partial) {
  std::vector<Prim> out;
  for (int i = 0; i < kBatch; ++i) {
    const int cx = Uniform(std::min(r, kW / 2), std::max(kW - r, kW / 2));
    const int cy = Uniform(std::min(r, kH / 2), std::max(kH - r, kH / 2));
    Prim p{{cx - r, cy - r, cx + r, cy + r, cx - r, cy - r, cx - r, cy - r}};
    if (partial) {
      const double a0 = UniformReal(0, 2 * M_PI), a1 = UniformReal(0, 2 * M_PI);
      p.v[4] = cx + Trunc(r * std::cos(a0));
      p.v[5] = cy - Trunc(r * std::sin(a0));
      p.v[6] = cx + Trunc(r * std::cos(a1));
      p.v[7] = cy - Trunc(r * std::sin(a1));
    }
    out.push_back(p);
  }
  return out;
}

// Circles of radius r whose curve crosses the image (visible: a line across it), or
// whose box holds the whole image with the curve outside (invisible).
std::vector<Prim> HugeCircles(double r, bool visible) {
  std::vector<Prim> out;
  for (int i = 0; i < kBatch; ++i) {
    const double a = UniformReal(0, 2 * M_PI);
    const double d = visible ? r : r * 0.5;  // centre distance from a point on screen
    const double px = UniformReal(0, kW), py = UniformReal(0, kH);
    const double cx = px - d * std::cos(a), cy = py - d * std::sin(a);
    out.push_back({{Trunc(cx - r), Trunc(cy - r), Trunc(cx + r), Trunc(cy + r), Trunc(cx - r),
                    Trunc(cy - r), Trunc(cx - r), Trunc(cy - r)}});
  }
  return out;
}

enum class Kind { Line, Run, Ellipse, Arc };

void Draw(CDC& dc, Kind kind, const std::vector<Prim>& prims) {
  switch (kind) {
    case Kind::Line:
      for (const Prim& p : prims) {
        dc.MoveTo(p.v[0], p.v[1]);
        dc.LineTo(p.v[2], p.v[3]);
      }
      break;
    case Kind::Run:  // one continuous run through the points
      dc.MoveTo(prims[0].v[0], prims[0].v[1]);
      for (const Prim& p : prims) dc.LineTo(p.v[0], p.v[1]);
      break;
    case Kind::Ellipse:
      for (const Prim& p : prims) dc.Ellipse(p.v[0], p.v[1], p.v[2], p.v[3]);
      break;
    case Kind::Arc:
      for (const Prim& p : prims)
        dc.Arc(p.v[0], p.v[1], p.v[2], p.v[3], p.v[4], p.v[5], p.v[6], p.v[7]);
      break;
  }
}

// A spline-like run: steps of 1 to 3 pixels wandering over the image.
std::vector<Prim> ShortRun() {
  std::vector<Prim> out;
  double x = kW / 2.0, y = kH / 2.0, a = 0;
  for (int i = 0; i < kBatch; ++i) {
    a += UniformReal(-0.3, 0.3);
    x += 2 * std::cos(a);
    y += 2 * std::sin(a);
    if (x < 0 || x >= kW) a = M_PI - a, x = std::fmin(std::fmax(x, 0.0), kW - 1.0);
    if (y < 0 || y >= kH) a = -a, y = std::fmin(std::fmax(y, 0.0), kH - 1.0);
    out.push_back({{Trunc(x), Trunc(y)}});
  }
  return out;
}

// The image as finished: our device queues the calls of its own image and draws them
// tile by tile when the pixels are read, so each iteration reads them.
void Finish(CRasterDevice& dev) { benchmark::DoNotOptimize(dev.Pixels()); }
#ifdef SKEMLIN_HAVE_QT
void Finish(CQtPainterDevice& dev) { benchmark::DoNotOptimize(dev.Image()); }
#endif

template <class Device>
void Run(benchmark::State& state, Kind kind, const std::vector<Prim>& prims) {
  Device dev(kW, kH);
  CDC dc(&dev);
  CPen pen(PS_SOLID, 0, RGB(250, 250, 0));
  CBrush brush(RGB(250, 250, 0));
  dc.SelectObject(&pen);
  dc.SelectObject(&brush);
  for (auto _ : state) {
    Draw(dc, kind, prims);
    Finish(dev);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(prims.size()));
}

// The frame copy from an off-screen image, as the paint ends.
void BM_Raster_BitBltFrame(benchmark::State& state) {
  CRasterDevice window(kW, kH);
  CDC target(&window);
  CDC mem;
  mem.CreateCompatibleDC(&target);
  CBitmap bmp;
  bmp.CreateCompatibleBitmap(&target, kW, kH);
  CBitmap* old = mem.SelectObject(&bmp);
  for (auto _ : state) {
    target.BitBlt(0, 0, kW, kH, &mem, 0, 0, SRCCOPY);
    benchmark::ClobberMemory();
  }
  mem.SelectObject(old);
  state.SetBytesProcessed(state.iterations() * std::int64_t{kW} * kH * 4);
}
BENCHMARK(BM_Raster_BitBltFrame)->Unit(benchmark::kMicrosecond);

// Registers the same case for our device and, where built, QPainter.
template <class Make>
void Register(const char* name, Kind kind, Make make) {
  // The primitives are made once, shared by both devices.
  auto* prims = new std::vector<Prim>(make());
  benchmark::RegisterBenchmark((std::string("Raster/") + name).c_str(), [=](benchmark::State& s) {
    Run<CRasterDevice>(s, kind, *prims);
  })->Unit(benchmark::kMicrosecond);
#ifdef SKEMLIN_HAVE_QT
  benchmark::RegisterBenchmark((std::string("Qt/") + name).c_str(), [=](benchmark::State& s) {
    Run<CQtPainterDevice>(s, kind, *prims);
  })->Unit(benchmark::kMicrosecond);
#endif
}

const bool kRegistered = [] {
  for (int len : {1, 4, 16, 64, 512}) {
    const std::string name = "Line/" + std::to_string(len);
    Register(name.c_str(), Kind::Line, [len] { return Lines(len); });
  }
  Register("ShortSegmentRun", Kind::Run, ShortRun);
  Register("LineClippedFromFarOutside", Kind::Line, ClippedLines);
  Register("Marker8x8", Kind::Ellipse, Markers);
  for (int r : {5, 20, 100, 500}) {
    Register(("Circle/" + std::to_string(r)).c_str(), Kind::Arc, [r] { return Circles(r, false); });
    Register(("Arc/" + std::to_string(r)).c_str(), Kind::Arc, [r] { return Circles(r, true); });
    Register(("Disc/" + std::to_string(r)).c_str(), Kind::Ellipse,
             [r] { return Circles(r, false); });
  }
  Register("HugeCircleVisible/1e6", Kind::Arc, [] { return HugeCircles(1e6, true); });
  Register("HugeCircleVisible/1e9", Kind::Arc, [] { return HugeCircles(1e9, true); });
  Register("HugeCircleAroundWindow/1e9", Kind::Arc, [] { return HugeCircles(1e9, false); });
  return true;
}();
}  // namespace

BENCHMARK_MAIN();

// Frame time of the view's paint: generated workshop drawings of 10k, 100k and 1M
// entities (every kind, many polylines and splines, markers on every point) and 100k
// lines (the generator's, across the whole drawing, and short ones), fitted to a
// 1920 x 1080 window and painted into our raster image, into a device that draws
// nothing (the floor: mapping, curves and calls without pixels) and, where the Qt
// painter device is built, into a QPainter.
//
//   bench_draw --benchmark_filter=Raster     (or Null, QPainter, 10k, ...)
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "drawing/Dxf.h"
#include "drawing/ViewState.h"
#include "framework/NullDC.h"
#include "framework/RasterDC.h"
#include "gen_dxf.h"
#include "view/KorvaneView.h"

#if defined(SKEMLIN_HAVE_QT) && __has_include("QtPainterDevice.h")
#include "QtPainterDevice.h"
#define SKEMLIN_BENCH_QPAINTER 1
#endif

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct Drawing {
  const char* name;
  DxfGenOptions options;
  bool shortLines = false;  // lines of a few pixels, filled in directly
};

// A workshop mix: four in ten lines, a quarter polylines of 24 vertices, splines of 8 fit
// points, arcs and circles; coordinates over 1000 drawing units.
DxfGenOptions Mix(int n) {
  DxfGenOptions o;
  o.lines = n * 4 / 10;
  o.arcs = n / 10;
  o.circles = n / 10;
  o.polylines = n * 25 / 100;
  o.splines = n - o.lines - o.arcs - o.circles - o.polylines;
  return o;
}

DxfGenOptions LinesOnly(int n) {
  DxfGenOptions o;
  o.lines = n;
  return o;
}

const Drawing kDrawings[] = {
    {"mix10k", Mix(10000)},
    {"mix100k", Mix(100000)},
    {"mix1M", Mix(1000000)},
    {"lines100k", LinesOnly(100000)},
    {"shortlines100k", LinesOnly(100000), true},
};

// Loads a drawing as the viewer would (written as DXF, read back), once per run.
void Load(const Drawing& d) {
  static std::string loaded;
  if (loaded == d.name) return;
  theDrawing.Reset();
  if (d.shortLines) {
    // The generator's lines run across the whole drawing; a workshop drawing's are
    // mostly short: here up to 10 units (about 11 pixels fitted) each way.
    theDrawing.lineCount = d.options.lines;
    theDrawing.AllocateTables();
    std::uint64_t state = d.options.seed;
    auto unit = [&state] {
      state = state * 6364136223846793005ull + 1442695040888963407ull;
      return static_cast<double>(state >> 11) * (1.0 / 9007199254740992.0);
    };
    const char* layers[] = {"kalem", "pim", "delgi1", "freze2", "0"};
    for (int i = 0; i < theDrawing.lineCount; ++i) {
      CLine& l = theDrawing.lines[i];
      l.x1 = unit() * d.options.extent;
      l.y1 = unit() * d.options.extent;
      l.x2 = l.x1 + (unit() - 0.5) * 20.0;
      l.y2 = l.y1 + (unit() - 0.5) * 20.0;
      l.layer = layers[i % 5];
    }
  } else {
    const std::string path = WriteTempDxf(GenerateDxf(d.options));
    theDrawing.Read(path);
    std::remove(path.c_str());
  }
  loaded = d.name;
}

// The window: a fixed size; its immediate rendering is not used here.
class CBenchHost : public CViewHost {
 public:
  CRect GetClientRect() const override { return CRect(0, 0, kWidth, kHeight); }
  void RenderNow() override {}
};

std::int64_t EntityCount() {
  return std::int64_t{theDrawing.lineCount} + theDrawing.arcCount + theDrawing.circleCount +
         theDrawing.polylineCount + theDrawing.splineCount;
}

// Paints the drawing d into target, fitted on the first paint as after a load.
void PaintFrames(benchmark::State& state, const Drawing& d, CDCDevice& target) {
  Load(d);
  g_scale = 100.0;
  g_offsetX = g_offsetY = 0;
  theDrawing.fitted = 0;
  CKorvaneView view;
  CBenchHost host;
  view.SetHost(&host);
  {
    CDC dc(&target);
    view.OnDraw(&dc);  // the fit
  }
  for (auto _ : state) {
    CDC dc(&target);
    view.OnDraw(&dc);
    benchmark::ClobberMemory();
  }
  view.SetHost(nullptr);
  state.counters["entities"] = static_cast<double>(EntityCount());
  state.counters["entities/s"] = benchmark::Counter(static_cast<double>(EntityCount()),
                                                    benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Raster(benchmark::State& state, const Drawing* d) {
  CRasterDevice target(kWidth, kHeight);
  PaintFrames(state, *d, target);
}

void BM_Null(benchmark::State& state, const Drawing* d) {
  CNullDevice target;
  PaintFrames(state, *d, target);
}

#ifdef SKEMLIN_BENCH_QPAINTER
void BM_QPainter(benchmark::State& state, const Drawing* d) {
  CQtPainterDevice target(kWidth, kHeight);
  PaintFrames(state, *d, target);
}
#endif

// Grouped by drawing, so each drawing is generated and read once.
const bool kRegistered = [] {
  for (const Drawing& d : kDrawings) {
    const std::string n = d.name;
    benchmark::RegisterBenchmark(("Raster/" + n).c_str(), BM_Raster, &d)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Null/" + n).c_str(), BM_Null, &d)->Unit(benchmark::kMillisecond);
#ifdef SKEMLIN_BENCH_QPAINTER
    benchmark::RegisterBenchmark(("QPainter/" + n).c_str(), BM_QPainter, &d)
        ->Unit(benchmark::kMillisecond);
#endif
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();

// One mouse move over the view: the hover test over every record and the full paint
// into a 1920 x 1080 raster window, beside the paint alone and the hover test alone,
// for generated workshop drawings of 10k, 100k and 1M entities and 100k lines (long
// ones across the drawing and short ones).
//
//   bench_hover --benchmark_filter=Move
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "RasterHost.h"
#include "drawing/Dxf.h"
#include "drawing/ViewState.h"
#include "framework/RasterDC.h"
#include "gen_dxf.h"
#include "view/KorvaneView.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct Drawing {
  const char* name;
  DxfGenOptions options;
  bool shortLines = false;  // lines of a few pixels, filled in directly
};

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

enum class What { Move, Paint, Hover };

void Run(benchmark::State& state, const Drawing* d, What what) {
  Load(*d);
  g_scale = 100.0;
  g_offsetX = g_offsetY = 0;
  theDrawing.fitted = 0;
  CKorvaneView view;
  CBenchRasterHost host(&view, kWidth, kHeight);
  host.RenderNow();  // the fit
  // The pointer wanders over the window, so the hover test finds different records.
  int i = 0;
  for (auto _ : state) {
    const CPoint p((i * 997) % kWidth, (i * 593) % kHeight);
    ++i;
    switch (what) {
      case What::Move:
        view.OnMouseMove(0, p);
        break;
      case What::Paint:
        host.RenderNow();
        break;
      case What::Hover:
        view.HoverTest(p);
        break;
    }
    benchmark::ClobberMemory();
  }
  state.counters["entities"] = static_cast<double>(
      std::int64_t{theDrawing.lineCount} + theDrawing.arcCount + theDrawing.circleCount +
      theDrawing.polylineCount + theDrawing.splineCount);
}

const bool kRegistered = [] {
  for (const Drawing& d : kDrawings) {
    const std::string n = d.name;
    benchmark::RegisterBenchmark(("Move/" + n).c_str(), Run, &d, What::Move)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("PaintOnly/" + n).c_str(), Run, &d, What::Paint)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("HoverOnly/" + n).c_str(), Run, &d, What::Hover)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();

// The measure tools' snap for one mouse move (every snap on, a first point placed for
// the perpendicular) over generated workshop drawings of 100k and 1M entities, at the
// fit (1920 x 1080) and zoomed in eight times: the scan of every record (Snap) and the
// snap through the snap index the view builds once per load (SnapIndexed; its build is
// timed by SnapIndexBuild).
//
//   bench_snap
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "RasterHost.h"
#include "drawing/Dxf.h"
#include "drawing/ViewState.h"
#include "gen_dxf.h"
#include "view/KorvaneView.h"
#include "view/snap/SnapIndex.h"
#include "view/snap/Snaps.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

DxfGenOptions Mix(int n) {
  DxfGenOptions o;
  o.lines = n * 4 / 10;
  o.arcs = n / 10;
  o.circles = n / 10;
  o.polylines = n * 25 / 100;
  o.splines = n - o.lines - o.arcs - o.circles - o.polylines;
  o.lineLength = 0.01;  // workshop lines: short beside the drawing
  return o;
}

void Load(int n) {
  static int loaded = -1;
  if (loaded == n) return;
  theDrawing.Reset();
  const std::string path = WriteTempDxf(GenerateDxf(Mix(n)));
  theDrawing.Read(path);
  std::remove(path.c_str());
  loaded = n;
}

void Snap(benchmark::State& state, bool indexed) {
  Load(static_cast<int>(state.range(0)));
  theDrawing.fitted = 0;
  CKorvaneView view;
  CBenchRasterHost host(&view, kWidth, kHeight);
  host.RenderNow();  // the fit
  for (std::int64_t k = 0; k < state.range(1); ++k) g_scale /= 2.0;
  const CViewMapping map = CurrentMapping(kHeight);
  const CLayerVisibility layers;
  CSnapIndex index;
  index.Build(theDrawing);
  int i = 0;
  for (auto _ : state) {
    const CPoint p((i * 997) % kWidth, (i * 593) % kHeight);
    ++i;
    const CSnapPoint s =
        indexed ? FindSnap(index, theDrawing, layers, map, p, kSnapAll, CDrawingPoint{500, 500})
                : FindSnap(theDrawing, layers, map, p, kSnapAll, CDrawingPoint{500, 500});
    benchmark::DoNotOptimize(s);
  }
}

void SnapIndexBuild(benchmark::State& state) {
  Load(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CSnapIndex index;
    index.Build(theDrawing);
    benchmark::DoNotOptimize(index);
  }
}

BENCHMARK_CAPTURE(Snap, scan, false)
    ->Args({100000, 0})
    ->Args({1000000, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Snap, indexed, true)
    ->Args({100000, 0})
    ->Args({1000000, 0})
    ->Args({1000000, 3})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SnapIndexBuild)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

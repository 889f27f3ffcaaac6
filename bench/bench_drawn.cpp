// The window's mouse moves and new views As drawn, for the workshop mix of issue 10 (55%
// lines with short ends, 10% arcs, 10% circles, 18% polylines of 4 to 12 vertices, 7%
// splines) at 100k and 1M entities in a 1920 x 1080 window, every entity its own indexed
// colour, a third of them dashed (DASHED, HIDDEN or CENTER at $LTSCALE 1 on a drawing of
// 1000 units), lineweights of 0.13 to 0.5 mm with View > Lineweights on:
//   Move/...       the pointer steps a few pixels: hover test plus frame
//   Wheel/...      one wheel step (in and out by turns): a new view
//   MoveWheel/...  a move, then a wheel step
//   Plain*/...     the same with the fresh paint every time, for comparison
// Threads: all cores by default; SKEMLIN_THREADS=2 bench_drawn for two.
//
//   bench_drawn --benchmark_filter=1M
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "RasterHost.h"
#include "drawing/Dxf.h"
#include "drawing/ViewState.h"
#include "framework/ThreadPool.h"
#include "gen_dxf.h"
#include "view/KorvaneView.h"
#include "view/ViewRecords.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

void Load(int n) {
  static int loaded = -1;
  if (loaded == n) return;
  DxfGenOptions o;
  o.lineLength = 0.01;
  o.lines = n * 55 / 100;
  o.arcs = n / 10;
  o.circles = n / 10;
  o.polylines = n * 18 / 100;
  o.splines = n - o.lines - o.arcs - o.circles - o.polylines;
  o.minVerticesPerPolyline = 4;
  o.verticesPerPolyline = 12;
  o.minFitPointsPerSpline = 4;
  o.fitPointsPerSpline = 8;
  const std::string path = WriteTempDxf(GenerateDxf(o));
  theDrawing.Reset();
  theDrawing.Read(path);
  std::remove(path.c_str());
  // The styles, as a file would give them.
  CDxf& d = theDrawing;
  d.linetypes.clear();
  const std::pair<const char*, std::vector<double>> types[] = {
      {"DASHED", {0.5, -0.25}}, {"HIDDEN", {0.25, -0.125}}, {"CENTER", {1.25, -0.25, 0.25, -0.25}}};
  for (const auto& [name, e] : types) {
    CLinetypeEntry t;
    t.name = name;
    t.elements = e;
    d.linetypes.push_back(t);
  }
  std::uint32_t k = 0;
  view_detail::ForEachRecordOf(d, [&](auto& r) {
    ++k;
    r.entityStyle.color = static_cast<std::int32_t>(1 + k % 255);
    r.entityStyle.linetype = k % 3 == 0 ? types[k % 9 / 3].first : "";
    r.entityStyle.lineweight = static_cast<std::int16_t>(k % 2 ? 13 : 50);
  });
  loaded = n;
}

enum class What { Move, Wheel, MoveWheel };

void Run(benchmark::State& state, int n, What what, bool plain) {
  Load(n);
  g_scale = 100.0;
  g_offsetX = g_offsetY = 0;
  theDrawing.fitted = 0;
  CKorvaneView view;
  view.SetPaintStyle(PaintStyle::Drawn);
  view.SetLineweights(true);
  view.SetRetainedPaintMode(plain ? RetainedPaintMode::Never : RetainedPaintMode::Auto);
  CBenchRasterHost host(&view, kWidth, kHeight);
  host.RenderNow();  // the fit
  // Close enough that the patterns show: a tenth of the drawing across the window.
  const CPoint centre(kWidth / 2, kHeight / 2);
  for (int z = 0; z < 8; ++z) view.OnMouseWheel(0, 120, centre);
  view.OnMouseMove(0, centre);
  int i = 0;
  for (auto _ : state) {
    ++i;
    const CPoint moved(centre.x + 3 * (i % 40), centre.y + 2 * (i % 40));
    switch (what) {
      case What::Move:
        view.OnMouseMove(0, moved);
        break;
      case What::Wheel:
        view.OnMouseWheel(0, static_cast<std::int16_t>(i % 2 ? 120 : -120), centre);
        break;
      case What::MoveWheel:
        view.OnMouseMove(0, moved);
        view.OnMouseWheel(0, static_cast<std::int16_t>(i % 2 ? 120 : -120), centre);
        break;
    }
    benchmark::ClobberMemory();
  }
  state.counters["threads"] = CThreadPool::Instance().Threads();
  state.counters["scale"] = g_scale;
  state.counters["keptMB"] = static_cast<double>(view.RetainedBytes()) / 1e6;
}

const bool kRegistered = [] {
  const std::pair<const char*, What> kinds[] = {
      {"Move", What::Move}, {"Wheel", What::Wheel}, {"MoveWheel", What::MoveWheel}};
  for (const int n : {100000, 1000000})
    for (const auto& [kind, what] : kinds)
      for (const bool plain : {false, true}) {
        const std::string name =
            std::string(plain ? "Plain" : "") + kind + "/" + (n == 1000000 ? "1M" : "100k");
        benchmark::RegisterBenchmark(name.c_str(), Run, n, what, plain)
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime()
            ->UseRealTime();
      }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();

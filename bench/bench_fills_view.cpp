// A workshop drawing of 100,000 entities of which a tenth are hatches with boundaries of
// 50 edges (half solid, half ANSI31-like lines at 45 degrees), in a 1920 x 1080 window
// with the retained paint, as the viewer paints it whole:
//   Move/sheet, Move/close     the pointer steps a few pixels: hover test plus frame
//   MoveStill/sheet            the pointer stays
//   Wheel/sheet, Wheel/close   a new view: one wheel step (in and out by turns)
//   Pan/sheet, Pan/close       a new view: a drag by a few pixels
//   Plain*/...                 the same with the fresh paint every time
// "sheet" is the whole drawing in view (hatches about 10 pixels across), "close" a view
// at eight times that. Threads: all cores by default; SKEMLIN_THREADS=2 for two.
//
//   bench_fills_view --benchmark_filter=Wheel
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "RasterHost.h"
#include "drawing/Dxf.h"
#include "drawing/ViewState.h"
#include "framework/RasterDC.h"
#include "framework/ThreadPool.h"
#include "gen_dxf.h"
#include "view/KorvaneView.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kEntities = 100000;
constexpr int kHatches = kEntities / 10;

// The hatches as DXF text: a 50-gon each, radius 2 .. 6 units, in [0, 1000)^2.
std::string Hatches() {
  std::mt19937 rng(21);
  std::uniform_real_distribution<double> at(10.0, 990.0), radius(2.0, 6.0);
  std::string s;
  auto pair = [&](int code, const std::string& v) {
    char c[8];
    std::snprintf(c, sizeof c, "%3d\n", code);
    s += c;
    s += v;
    s += '\n';
  };
  auto num = [](double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.6f", v);
    return std::string(b);
  };
  const char* layers[] = {"kalem", "pim", "freze1", "delgi2"};
  for (int i = 0; i < kHatches; ++i) {
    const bool solid = i % 2 == 0;
    const double cx = at(rng), cy = at(rng), r = radius(rng);
    pair(0, "HATCH");
    pair(8, layers[i % 4]);
    pair(2, solid ? "SOLID" : "ANSI31");
    pair(70, solid ? "1" : "0");
    pair(91, "1");
    pair(92, "3");
    pair(72, "0");
    pair(73, "1");
    pair(93, "50");
    for (int k = 0; k < 50; ++k) {
      const double a = 6.283185307179586 * k / 50;
      pair(10, num(cx + r * std::cos(a)));
      pair(20, num(cy + r * std::sin(a)));
    }
    pair(97, "0");
    pair(75, "0");
    pair(76, "1");
    if (!solid) {
      pair(52, "0.0");
      pair(41, "0.5");
      pair(77, "0");
      pair(78, "1");
      pair(53, "45.0");
      pair(43, "0.0");
      pair(44, "0.0");
      pair(45, "-1.1225");
      pair(46, "1.1225");
      pair(79, "0");
    }
    pair(98, "0");
  }
  return s;
}

void Load() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  DxfGenOptions o;
  const int n = kEntities - kHatches;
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
  std::string text = GenerateDxf(o);
  // The hatches go at the end of the entities.
  const std::size_t entities = text.find("ENTITIES");
  const std::size_t end = text.find("ENDSEC", entities);
  const std::size_t line = text.rfind('\n', text.rfind('\n', end - 1) - 1) + 1;
  text.insert(line, Hatches());
  const std::string path = WriteTempDxf(text);
  theDrawing.Reset();
  theDrawing.Read(path);
  std::remove(path.c_str());
}

enum class What { Move, MoveStill, Wheel, Pan };

void Run(benchmark::State& state, What what, bool plain, bool close) {
  Load();
  g_scale = 100.0;
  g_offsetX = g_offsetY = 0;
  theDrawing.fitted = 0;
  CKorvaneView view;
  view.SetRetainedPaintMode(plain ? RetainedPaintMode::Never : RetainedPaintMode::Auto);
  CBenchRasterHost host(&view, kWidth, kHeight);
  host.RenderNow();  // the fit
  const CPoint centre(kWidth / 2, kHeight / 2);
  if (close)
    for (int k = 0; k < 6; ++k) view.OnMouseWheel(0, 120, centre);
  view.OnMouseMove(0, centre);
  int i = 0;
  for (auto _ : state) {
    ++i;
    switch (what) {
      case What::Move:
        view.OnMouseMove(0, CPoint(centre.x + 3 * (i % 40), centre.y + 2 * (i % 40)));
        break;
      case What::MoveStill:
        view.OnMouseMove(0, centre);
        break;
      case What::Wheel:
        view.OnMouseWheel(0, static_cast<std::int16_t>(i % 2 ? 120 : -120), centre);
        break;
      case What::Pan:
        view.OnLButtonDown(0, centre);
        view.OnMouseMove(0, CPoint(centre.x + (i % 2 ? 5 : -5), centre.y + (i % 2 ? 3 : -3)));
        view.OnLButtonUp(0, centre);
        break;
    }
    benchmark::ClobberMemory();
  }
  state.counters["hatches"] = theDrawing.hatchCount;
  state.counters["threads"] = CThreadPool::Instance().Threads();
  state.counters["keptMB"] = static_cast<double>(view.RetainedBytes()) / 1e6;
}

const bool kRegistered = [] {
  struct Named {
    const char* name;
    What what;
  };
  const Named kinds[] = {{"Move", What::Move},
                         {"MoveStill", What::MoveStill},
                         {"Wheel", What::Wheel},
                         {"Pan", What::Pan}};
  for (const Named& k : kinds)
    for (const bool plain : {false, true})
      for (const bool close : {false, true}) {
        if (close && k.what == What::MoveStill) continue;
        const std::string name =
            std::string(plain ? "Plain" : "") + k.name + (close ? "/close" : "/sheet");
        benchmark::RegisterBenchmark(name.c_str(), Run, k.what, plain, close)
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime()
            ->UseRealTime();
      }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();

// A drawing of 10,000 references to one 50-entity block (30 lines, 8 arcs, 6 circles, 6
// polylines; half of them on layer "0", so the pen changes inside each reference), on
// a 100 x 100 grid, turned, some scaled unevenly and mirrored, in a 1920 x 1080 window
// with the retained paint, the whole drawing in view:
//   Move/...       the pointer steps a few pixels: hover test plus frame
//   MoveStill/...  the pointer stays
//   Wheel/...      a new view: one wheel step (in and out by turns)
//   Pan/...        a new view: a drag by a few pixels
//   Plain*/...     the same with the fresh paint every time
//   Plan           the reference plan made again (what a load adds)
// Threads: all cores by default; SKEMLIN_THREADS=2 bench_references for two.
//
//   bench_references --benchmark_filter=Wheel
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "RasterHost.h"
#include "drawing/Dxf.h"
#include "drawing/ViewState.h"
#include "framework/RasterDC.h"
#include "framework/ThreadPool.h"
#include "view/KorvaneView.h"
#include "view/blocks/ReferencePlan.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kRefs = 10000;

// The references' table, owned here (the drawing is told to forget it before it goes).
struct COwnedInserts {
  std::vector<CInsert> inserts;
  ~COwnedInserts() {
    if (theDrawing.inserts == inserts.data()) {
      theDrawing.inserts = nullptr;
      theDrawing.insertCount = 0;
    }
  }
};

void Load() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  static COwnedInserts owned;
  CDxf& d = theDrawing;
  d.Reset();
  d.lineCount = 30;
  d.arcCount = 8;
  d.circleCount = 6;
  d.polylineCount = 6;
  d.AllocateTables();
  std::mt19937 rng(7);
  auto u = [&](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng);
  };
  const char* layers[] = {"0", "kalem", "pim", "freze1"};
  int k = 0;
  auto layer = [&] { return std::string(k++ % 2 == 0 ? "0" : layers[1 + k % 3]); };
  for (int i = 0; i < d.lineCount; ++i) {
    CLine& l = d.lines[i];
    l.x1 = u(0, 10), l.y1 = u(0, 10), l.x2 = u(0, 10), l.y2 = u(0, 10);
    l.layer = layer();
    l.space = 1;
  }
  for (int i = 0; i < d.arcCount; ++i) {
    CArc& a = d.arcs[i];
    a.cx = u(2, 8), a.cy = u(2, 8), a.radius = u(0.5, 2), a.startAngle = u(0, 360);
    a.endAngle = u(0, 360);
    a.layer = layer();
    a.space = 1;
  }
  for (int i = 0; i < d.circleCount; ++i) {
    CCircle& c = d.circles[i];
    c.cx = u(2, 8), c.cy = u(2, 8), c.radius = u(0.3, 1.5);
    c.layer = layer();
    c.space = 1;
  }
  for (int i = 0; i < d.polylineCount; ++i) {
    CPolyLine& p = d.polylines[i];
    p.vertexCount = 6;
    for (int j = 0; j < 6; ++j) p.vx[j] = u(0, 10), p.vy[j] = u(0, 10);
    p.flags = 1;
    p.layer = layer();
    p.space = 1;
  }
  CBlockDef b;
  b.name = "PART";
  b.end[kTableLines] = d.lineCount;
  b.end[kTableArcs] = d.arcCount;
  b.end[kTableCircles] = d.circleCount;
  b.end[kTablePolylines] = d.polylineCount;
  d.blocks = {b};
  owned.inserts.resize(kRefs);
  for (int i = 0; i < kRefs; ++i) {
    CInsert& r = owned.inserts[i];
    r.block = "PART";
    r.blockIndex = 0;
    r.x = 20.0 * (i % 100);
    r.y = 20.0 * (i / 100);
    r.rotation = u(0, 360);
    r.sx = i % 7 == 0 ? 1.5 : 1.0;  // some unevenly
    r.sy = 1.0;
    r.extrusionZ = i % 11 == 0 ? -1.0 : 1.0;
    if (r.extrusionZ < 0) r.x = -r.x;  // mirrored in place
    r.layer = layers[i % 4];
  }
  d.inserts = owned.inserts.data();
  d.insertCount = kRefs;
  d.tablesGeneration = CDxf::NextTablesGeneration();
}

enum class What { Move, MoveStill, Wheel, Pan };

void Run(benchmark::State& state, What what, bool plain) {
  Load();
  g_scale = 100.0;
  g_offsetX = g_offsetY = 0;
  theDrawing.fitted = 0;
  CKorvaneView view;
  view.SetRetainedPaintMode(plain ? RetainedPaintMode::Never : RetainedPaintMode::Auto);
  CBenchRasterHost host(&view, kWidth, kHeight);
  host.RenderNow();  // the fit
  const CPoint centre(kWidth / 2, kHeight / 2);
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
  const view_detail::CReferencePlan& plan = view_detail::ReferencePlanOf(theDrawing);
  state.counters["drawn"] = static_cast<double>(plan.DrawnTotal());
  state.counters["threads"] = CThreadPool::Instance().Threads();
  state.counters["keptMB"] = static_cast<double>(view.RetainedBytes()) / 1e6;
}

void Plan(benchmark::State& state) {
  Load();
  for (auto _ : state) {
    view_detail::CReferencePlan plan;
    plan.Build(theDrawing);
    benchmark::DoNotOptimize(plan.DrawnTotal());
  }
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
    for (const bool plain : {false, true}) {
      const std::string name = std::string(plain ? "Plain" : "") + k.name + "/10k_refs";
      benchmark::RegisterBenchmark(name.c_str(), Run, k.what, plain)
          ->Unit(benchmark::kMillisecond)
          ->MeasureProcessCPUTime()
          ->UseRealTime();
    }
  benchmark::RegisterBenchmark("Plan/10k_refs", Plan)->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace

BENCHMARK_MAIN();

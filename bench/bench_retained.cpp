// The window's mouse moves and new views with the retained paint, for the workshop mix
// of issue 10 (55% lines, 10% arcs, 10% circles, 18% polylines of 4 to 12 vertices, 7%
// splines of 4 to 8 fit points) at 100k and 1M entities in a 1920 x 1080 window:
//   Move/...       the pointer steps a few pixels: hover test plus frame, a few hovers change
//   MoveStill/...  the pointer stays: hover test plus frame, nothing changes
//   Wheel/...      one wheel step (in and out by turns)
//   MoveWheel/...  a move, then a wheel step: the first new view after the pointer rested
//                  (the scene's calls were let go, their memory is asked for again)
//   Pan/...        a drag by a few pixels (left button held)
//   Band/...       a band zoom (press, two moves, release), then a double click back
//   Plain*/...     the same with the fresh paint every time, for comparison
// Lines: "long" ends anywhere in the drawing (the generator's default, every line
// crosses much of the window), "short" within 1% of the extent (a workshop drawing's).
// Threads: all cores by default; SKEMLIN_THREADS=2 bench_retained for two.
//
// keptMB is what the retained paint counts it holds (the scene, the codes and the frame);
// residentMB the measured growth of the process's resident memory since before the
// view's first paint.
//
//   bench_retained --benchmark_filter=1M
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

DxfGenOptions WorkshopMix(int n, bool shortLines) {
  DxfGenOptions o;
  o.lineLength = shortLines ? 0.01 : 0.0;
  o.lines = n * 55 / 100;
  o.arcs = n / 10;
  o.circles = n / 10;
  o.polylines = n * 18 / 100;
  o.splines = n - o.lines - o.arcs - o.circles - o.polylines;
  o.minVerticesPerPolyline = 4;
  o.verticesPerPolyline = 12;
  o.minFitPointsPerSpline = 4;
  o.fitPointsPerSpline = 8;
  return o;
}

void Load(int n, bool shortLines) {
  static int loaded = -1;
  static bool loadedShort = false;
  if (loaded == n && loadedShort == shortLines) return;
  const std::string path = WriteTempDxf(GenerateDxf(WorkshopMix(n, shortLines)));
  theDrawing.Reset();
  theDrawing.Read(path);
  std::remove(path.c_str());
  loaded = n;
  loadedShort = shortLines;
}

enum class What { Move, MoveStill, Wheel, MoveWheel, Pan, Band };

// The process's resident memory in MB (from /proc/self/statm).
double ResidentMB() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  long pages = 0, resident = 0;
  if (f) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

void Run(benchmark::State& state, int n, bool shortLines, What what, bool plain) {
  Load(n, shortLines);
  malloc_trim(0);
  const double residentBefore = ResidentMB();
  g_scale = 100.0;
  g_offsetX = g_offsetY = 0;
  theDrawing.fitted = 0;
  CKorvaneView view;
  view.SetRetainedPaintMode(plain ? RetainedPaintMode::Never : RetainedPaintMode::Auto);
  CBenchRasterHost host(&view, kWidth, kHeight);
  host.RenderNow();  // the fit
  const CPoint centre(kWidth / 2, kHeight / 2);
  view.OnMouseMove(0, centre);  // the scene and the hover list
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
      case What::MoveWheel:
        view.OnMouseMove(0, CPoint(centre.x + 3 * (i % 40), centre.y + 2 * (i % 40)));
        view.OnMouseWheel(0, static_cast<std::int16_t>(i % 2 ? 120 : -120), centre);
        break;
      case What::Pan:
        view.OnLButtonDown(0, centre);
        view.OnMouseMove(0, CPoint(centre.x + (i % 2 ? 5 : -5), centre.y + (i % 2 ? 3 : -3)));
        view.OnLButtonUp(0, centre);
        break;
      case What::Band:
        view.OnRButtonDown(0, CPoint(600, 300));
        view.OnMouseMove(0, CPoint(900, 500));
        view.OnMouseMove(0, CPoint(1000, 600));
        view.OnRButtonUp(0, CPoint(1000, 600));
        view.OnLButtonDblClk(0, centre);
        view.OnLButtonUp(0, centre);
        break;
    }
    benchmark::ClobberMemory();
  }
  state.counters["entities"] = static_cast<double>(
      std::int64_t{theDrawing.lineCount} + theDrawing.arcCount + theDrawing.circleCount +
      theDrawing.polylineCount + theDrawing.splineCount);
  state.counters["threads"] = CThreadPool::Instance().Threads();
  state.counters["keptMB"] = static_cast<double>(view.RetainedBytes()) / 1e6;
  // What the view holds, measured: the growth of the resident memory since before its
  // first paint, after giving the allocator's free memory back (the pick index, the
  // threads' stacks and caches included).
  malloc_trim(0);
  state.counters["residentMB"] = ResidentMB() - residentBefore;
}

const bool kRegistered = [] {
  struct Named {
    const char* name;
    What what;
  };
  const Named kinds[] = {{"Move", What::Move},   {"MoveStill", What::MoveStill},
                         {"Wheel", What::Wheel}, {"MoveWheel", What::MoveWheel},
                         {"Pan", What::Pan},     {"Band", What::Band}};
  for (const bool shortLines : {false, true})
    for (const int n : {100000, 1000000}) {
      const std::string size =
          std::string(n == 1000000 ? "1M" : "100k") + (shortLines ? "/short" : "/long");
      for (const Named& k : kinds)
        for (const bool plain : {false, true}) {
          if (plain && k.what == What::Band) continue;
          const std::string name = std::string(plain ? "Plain" : "") + k.name + "/" + size;
          benchmark::RegisterBenchmark(name.c_str(), Run, n, shortLines, k.what, plain)
              ->Unit(benchmark::kMillisecond)
              ->MeasureProcessCPUTime()
              ->UseRealTime();
        }
    }
  return true;
}();

}  // namespace

// bench_retained --write-dxf FILE N short|long|polylines writes the drawing of N entities
// (the mix with short or long lines, or polylines of 24 vertices only) to FILE, for
// timing `skemlin-cli replay --raster` by hand.
int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--write-dxf") {
    const int n = std::atoi(argv[3]);
    const std::string kind = argv[4];
    DxfGenOptions o = WorkshopMix(n, kind == "short");
    if (kind == "polylines") {
      o = DxfGenOptions{};
      o.polylines = n;
      o.verticesPerPolyline = 24;
    }
    const std::string text = GenerateDxf(o);
    std::FILE* f = std::fopen(argv[2], "wb");
    if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0) {
      std::fprintf(stderr, "bench_retained: cannot write %s\n", argv[2]);
      return 1;
    }
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// A drawing of 100,000 short texts (part numbers and operation notes, TEXT and a few
// MTEXT, 6 to 12 characters, on four layers, some turned), in a 1920 x 1080 window with
// the retained paint, as the viewer paints it whole (texts, markers, scene):
//   Move/sheet, Move/close     the pointer steps a few pixels: hover test plus frame
//   MoveStill/sheet            the pointer stays
//   Wheel/sheet, Wheel/close   a new view: one wheel step (in and out by turns)
//   Pan/sheet, Pan/close       a new view: a drag by a few pixels
//   Plain*/...                 the same with the fresh paint every time
// "sheet" is the whole drawing in view (most texts greeked, a few pixels high), "close"
// a view where the texts are about 20 pixels high. Threads: all cores by default;
// SKEMLIN_THREADS=2 bench_texts_view for two.
//
//   bench_texts_view --benchmark_filter=Wheel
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

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kTexts = 100000;

// The texts' table, owned here (the drawing is told to forget it before it goes).
struct COwnedTexts {
  std::vector<CText> texts;
  ~COwnedTexts() {
    if (theDrawing.texts == texts.data()) {
      theDrawing.texts = nullptr;
      theDrawing.textCount = 0;
    }
  }
};

void Load() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  static COwnedTexts owned;
  CDxf& d = theDrawing;
  d.Reset();
  d.AllocateTables();
  std::mt19937 rng(11);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  const char* layers[] = {"kalem", "pim", "freze1", "notes"};
  const char* words[] = {"P-", "M8 ", "OP", "T", "R", "H7 ", "x", "DRILL ", "CUT "};
  owned.texts.resize(kTexts);
  const int side = static_cast<int>(std::ceil(std::sqrt(kTexts)));
  for (int i = 0; i < kTexts; ++i) {
    CText& t = owned.texts[i];
    t.kind = i % 20 == 0 ? CText::kMText : CText::kText;
    t.text = words[pick(9)] + std::to_string(1000 + pick(90000));
    t.x = 40.0 * (i % side);
    t.y = 12.0 * (i / side);
    t.height = 2.5;
    t.rotation = i % 9 == 0 ? 90.0 : 0.0;
    t.widthFactor = t.kind == CText::kMText ? 0.0 : 1.0;
    t.layer = layers[i % 4];
  }
  d.texts = owned.texts.data();
  d.textCount = kTexts;
  d.tablesGeneration = CDxf::NextTablesGeneration();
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
  if (close) {       // texts of 2.5 units about 20 pixels high, around the middle of the sheet
    g_scale = 12.5;
    g_offsetX = -49760;
    g_offsetY = -14628;
    host.RenderNow();
  }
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

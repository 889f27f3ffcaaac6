// The paint's text work for a drawing of 100k short texts (part numbers and notes, 2.5
// units high, scattered over a 10,000-unit sheet), with the layouts kept: every text
// emitted through the top-level emitter (bounds, culling, greeking or glyph flattening,
// the calls into a counting sink, the marker), in chunks on the process's thread pool as
// the scene build runs them. Views of 1920 x 1080 pixels: the whole sheet (every text
// under a pixel high: greeked) and a close view (glyphs 50 pixels high, most texts
// outside). BM_PrepareTexts100k is the layout of all of them, made once per load.
//
// The thread count is the pool's: the machine's, or SKEMLIN_THREADS=N.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "drawing/Dxf.h"
#include "framework/ThreadPool.h"
#include "view/emit/Text.h"
#include "view/text/TextLayouts.h"

namespace {

struct CTextDrawing {
  CDxf d;
  std::vector<CText> texts;
  CTextDrawing() {
    const int n = 100000;
    std::uint32_t seed = 12345;
    auto next = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return seed >> 8;
    };
    const char* notes[] = {"P-%u", "%%%%c%u H7", "DELIK %u", "FREZE %u", "R%u", "%u%%%%d", "M%u"};
    texts.resize(n);
    for (int i = 0; i < n; ++i) {
      char buf[32];
      std::snprintf(buf, sizeof buf, notes[i % 7], next() % 1000);
      CText& r = texts[static_cast<std::size_t>(i)];
      r.text = buf;
      r.style = i % 5 == 0 ? "MONO" : "STANDARD";
      r.x = static_cast<double>(next() % 10000);
      r.y = static_cast<double>(next() % 10000);
      r.x2 = r.x + 10.0;
      r.y2 = r.y;
      r.hasSecond = true;
      r.height = 2.5;
      r.rotation = (i % 4) * 30.0;
      r.halign = i % 3;
      r.valign = i % 4;
    }
    CTextStyle standard, mono;
    standard.name = "STANDARD";
    standard.font = "romans.shx";
    mono.name = "MONO";
    mono.font = "monotxt";
    d.styles = {standard, mono};
    d.texts = texts.data();
    d.textCount = n;
    d.tablesGeneration = CDxf::NextTablesGeneration();
  }
  ~CTextDrawing() {
    d.texts = nullptr;
    d.textCount = 0;
  }
};

CTextDrawing& Drawing() {
  static CTextDrawing drawing;
  return drawing;
}

struct CCountSink {
  std::int64_t lines = 0, moves = 0, markers = 0;
  void MoveTo(std::int32_t, std::int32_t) { ++moves; }
  void LineTo(std::int32_t, std::int32_t) { ++lines; }
  void Marker(CPoint) { ++markers; }
};

void BM_PrepareTexts100k(benchmark::State& state) {
  CTextDrawing& td = Drawing();
  view_text::CTextLayouts& layouts = view_text::CTextLayouts::Shared();
  for (auto _ : state) {
    layouts.Clear();
    layouts.Prepare(td.d);
  }
  state.SetItemsProcessed(state.iterations() * td.d.textCount);
  state.counters["threads"] = CThreadPool::Instance().Threads();
  state.counters["glyphs"] = static_cast<double>(layouts.Set().glyphs.size());
  state.counters["MB"] = static_cast<double>(layouts.Bytes()) / 1e6;
}
BENCHMARK(BM_PrepareTexts100k)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg 0: the whole sheet; 1: a close view at the sheet's middle.
void BM_PaintTexts100k(benchmark::State& state) {
  CTextDrawing& td = Drawing();
  view_text::CTextLayouts::Shared().Prepare(td.d);  // kept: made once
  view_detail::CPaintContext ctx;
  const bool whole = state.range(0) == 0;
  const double scale = whole ? 1e6 / 1000.0 : 5.0;  // hundredths per pixel
  ctx.map = CViewMapping{scale, whole ? 420.0 : 960.0 - 5e5 / scale,
                         whole ? 40.0 : 540.0 - 5e5 / scale, 1080, nullptr};
  ctx.clientW = 1920;
  CThreadPool& pool = CThreadPool::Instance();
  const std::int64_t pieces = 256;
  std::vector<CCountSink> sinks(static_cast<std::size_t>(pieces));
  for (auto _ : state) {
    pool.ParallelRanges(td.d.textCount, pieces,
                        [&](std::int64_t piece, std::int64_t b, std::int64_t e) {
                          CCountSink& s = sinks[static_cast<std::size_t>(piece)];
                          s = CCountSink();
                          for (std::int64_t i = b; i < e; ++i)
                            view_detail::Emit(td.texts[static_cast<std::size_t>(i)], ctx, s);
                        });
  }
  std::int64_t lines = 0, moves = 0;
  for (const CCountSink& s : sinks) {
    lines += s.lines;
    moves += s.moves;
  }
  state.SetItemsProcessed(state.iterations() * td.d.textCount);
  state.counters["threads"] = pool.Threads();
  state.counters["lines"] = static_cast<double>(lines);
  state.counters["runs"] = static_cast<double>(moves);
}
BENCHMARK(BM_PaintTexts100k)
    ->ArgName("close")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

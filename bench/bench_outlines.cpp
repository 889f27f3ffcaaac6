// The paint's text work for a drawing of 100k short texts (part numbers and notes, 2.5
// units high, scattered over a 10,000-unit sheet), with the layouts kept: every text
// emitted through the top-level emitter (bounds, culling, greeking or glyph flattening,
// the calls into a counting sink, the marker), in chunks on the process's thread pool as
// the scene build runs them. Views of 1920 x 1080 pixels: the whole sheet (every text
// under a pixel high: greeked) and a close view (glyphs 50 pixels high, most texts
// outside). BM_PrepareTexts100k is the layout of all of them, made once per load.
//
// The thread count is the pool's: the machine's, or SKEMLIN_THREADS=N.
//
// `bench_outlines --png=FILE` instead draws a sheet through the emitters, to look at:
// texts mirrored every way (a red marker on each insertion point), an MTEXT, a hatch
// with every edge type (clockwise and counter-clockwise arcs), a bulged polyline path
// under the extrusion's mirror, solids, a trace and a leader with its arrowhead.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "drawing/Dxf.h"
#include "framework/PngWriter.h"
#include "framework/RasterDC.h"
#include "framework/ThreadPool.h"
#include "view/emit/Hatch.h"
#include "view/emit/Leaders.h"
#include "view/emit/Solids.h"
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
  void Fill(const CPoint*, const int* counts, int n, int, palette::FillTone) {
    for (int k = 0; k < n; ++k) fillPoints += counts[k];
  }
  std::int64_t fillPoints = 0;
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
  state.counters["glyphs"] = static_cast<double>(layouts.Glyphs());
  state.counters["MB"] = static_cast<double>(layouts.Bytes()) / 1e6;
}
BENCHMARK(BM_PrepareTexts100k)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg 0: the whole sheet; 1: a close view at the sheet's middle (glyphs 50 pixels high);
// 2: the closest view in which texts are still greeked no more (2.3 pixels high), some
// 4,000 of them drawn as glyphs.
void BM_PaintTexts100k(benchmark::State& state) {
  CTextDrawing& td = Drawing();
  view_text::CTextLayouts::Shared().Prepare(td.d);  // kept: made once
  view_detail::CPaintContext ctx;
  const bool whole = state.range(0) == 0;
  const double scale = whole ? 1e6 / 1000.0 : state.range(0) == 1 ? 5.0 : 110.0;  // per pixel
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
    ->ArgName("view")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// ---- The sample sheet -------------------------------------------------------------------

struct CRasterSink {
  CRasterDevice& dev;
  std::vector<CPoint> markers;
  void MoveTo(std::int32_t x, std::int32_t y) { dev.MoveTo(x, y); }
  void LineTo(std::int32_t x, std::int32_t y) { dev.LineTo(x, y); }
  void Marker(CPoint c) { markers.push_back(c); }
  void Fill(const CPoint* pts, const int* counts, int n, int mode, palette::FillTone) {
    dev.SetPolyFillMode(mode);
    dev.PolyPolygon(pts, counts, n);
  }
};

int DrawSheet(const char* path) {
  CRasterDevice dev(1400, 900);
  view_detail::CPaintContext ctx;
  ctx.map = CViewMapping{10.0, 0.0, 0.0, 900, nullptr};  // 10 pixels a unit
  ctx.clientW = 1400;
  CRasterSink sink{dev, {}};
  CDxf d;
  d.arrowSize = 2.5;
  d.tablesGeneration = CDxf::NextTablesGeneration();
  view_text::CTextLayouts::Shared().Prepare(d);
  auto pen = [&](COLORREF c) { dev.SetPen(CPen(0, 0, c)); };
  // Texts: plain, backwards, upside down, both, and mirrored by the extrusion.
  const char* names[] = {"Plain Fg 12", "Backwards (71=2)", "Upside down (71=4)", "Both (71=6)"};
  for (int i = 0; i < 4; ++i) {
    CText t;
    t.text = names[i];
    t.x = i % 2 ? 60.0 : 5.0;
    t.y = 84.0 - 8.0 * i;
    t.height = 3.0;
    t.generation = i * 2;
    if (i == 3) t.x = 50.0;
    pen(RGB(255, 255, 255));
    view_detail::Emit(t, ctx, sink);
  }
  CText z;
  z.text = "Extrusion -Z, 30 deg";
  z.x = -70.0;
  z.y = 38.0;
  z.height = 2.5;
  z.rotation = 30.0;
  z.extrusionZ = -1.0;
  view_detail::Emit(z, ctx, sink);
  CText m;
  m.kind = CText::kMText;
  m.text = "MTEXT {\\H1.5x;big} %%c20\\Pwrapped to the width of 30 units, \\S1/2; and more";
  m.x = 80.0;
  m.y = 72.0;
  m.height = 2.0;
  m.widthFactor = 30.0;
  m.attachment = 1;
  pen(RGB(0, 255, 255));
  view_detail::Emit(m, ctx, sink);
  // A hatch with every edge type, one closed boundary, and a bulged slot mirrored.
  CHatch h;
  h.paths.emplace_back();
  CHatchEdge e;
  e.type = CHatchEdge::kLine;
  e.x0 = 10, e.y0 = 10, e.x1 = 40, e.y1 = 10;
  h.paths[0].edges.push_back(e);
  e = CHatchEdge();
  e.type = CHatchEdge::kArc;  // counter-clockwise quarter from (40, 10) to (50, 20)
  e.x0 = 40, e.y0 = 20, e.r = 10, e.a0 = 270, e.a1 = 360;
  h.paths[0].edges.push_back(e);
  e = CHatchEdge();
  e.type = CHatchEdge::kEllipseArc;  // up the right side: (50, 20) to (50, 40)
  e.x0 = 50, e.y0 = 30, e.x1 = 0, e.y1 = -10, e.r = 0.4, e.a0 = 0, e.a1 = 180;
  h.paths[0].edges.push_back(e);
  e = CHatchEdge();
  e.type = CHatchEdge::kSpline;  // a wave back to (20, 40)
  e.degree = 3;
  e.ctrlX = {50, 42, 35, 28, 20};
  e.ctrlY = {40, 50, 32, 50, 40};
  h.paths[0].edges.push_back(e);
  e = CHatchEdge();
  e.type = CHatchEdge::kArc;  // clockwise (angles measured clockwise): (20, 40) to (10, 30)
  e.x0 = 10, e.y0 = 40, e.r = 10, e.a0 = 0, e.a1 = 90, e.ccw = false;
  h.paths[0].edges.push_back(e);
  e = CHatchEdge();
  e.type = CHatchEdge::kLine;
  e.x0 = 10, e.y0 = 30, e.x1 = 10, e.y1 = 10;
  h.paths[0].edges.push_back(e);
  pen(RGB(255, 255, 0));
  view_detail::Emit(h, ctx, sink);
  CHatch slot;
  CHatchPath sp;
  sp.isPolyline = true;
  sp.vx = {-70, -90, -90, -70};
  sp.vy = {15, 15, 25, 25};
  sp.bulges = {0, -1, 0, -1};  // clockwise round: the ends bulge out
  slot.paths.push_back(sp);
  slot.extrusionZ = -1.0;  // drawn at x 70 .. 90
  view_detail::Emit(slot, ctx, sink);
  // Solids, a trace, a leader.
  CSolid s;
  const double sx[4] = {100, 115, 100, 115}, sy[4] = {10, 10, 25, 25};
  for (int i = 0; i < 4; ++i) s.x[i] = sx[i], s.y[i] = sy[i];
  s.hasFourth = true;
  pen(RGB(0, 255, 0));
  view_detail::Emit(s, ctx, sink);
  s.hasFourth = false;
  for (double& x : s.x) x += 20.0;
  view_detail::Emit(s, ctx, sink);
  CLeader l;
  l.vx = {100, 112, 125};
  l.vy = {40, 52, 52};
  pen(RGB(255, 0, 255));
  view_detail::Emit(l, ctx, sink);
  pen(RGB(255, 60, 60));
  for (const CPoint& c : sink.markers) {
    dev.MoveTo(c.x - 3, c.y);
    dev.LineTo(c.x + 4, c.y);
    dev.MoveTo(c.x, c.y - 3);
    dev.LineTo(c.x, c.y + 4);
  }
  std::string error;
  if (!WritePng(path, dev.Pixels(), dev.Width(), dev.Height(), dev.Stride(), &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--png=", 6) == 0) return DrawSheet(argv[i] + 6);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

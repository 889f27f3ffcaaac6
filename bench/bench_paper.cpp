// A printed page written as a file: the paper paint of a workshop mix (lines, arcs,
// circles, polylines, splines) fitted to an A4 sheet, then the PDF (deflated) or the
// compact SVG. Counters give the file's size in MB and in bytes an entity.
//
//   bench_paper                                  (all: 100k and 1M entities)
//   bench_paper --benchmark_filter=Pdf/1000000
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "drawing/Dxf.h"
#include "gen_dxf.h"
#include "view/KorvaneView.h"
#include "view/paper/PaperExport.h"

namespace {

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
  loaded = n;
}

void Page(benchmark::State& state, ExportFormat format, const char* ext) {
  const int n = static_cast<int>(state.range(0));
  Load(n);
  CKorvaneView view;
  CPaperSheetChoice sheet;
  sheet.landscape = true;
  const CPaperJob job;  // fit, paper colours
  const std::string out =
      (std::filesystem::temp_directory_path() / ("bench_paper" + std::string(ext))).string();
  std::string error;
  for (auto _ : state) {
    if (!ExportPaper(view, sheet, job, out, format, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  const double bytes = static_cast<double>(std::filesystem::file_size(out));
  state.counters["MB"] = bytes / 1e6;
  state.counters["bytes_per_entity"] = bytes / n;
  state.SetItemsProcessed(state.iterations() * n);
  std::remove(out.c_str());
}

void Pdf(benchmark::State& state) { Page(state, ExportFormat::Pdf, ".pdf"); }
void Svg(benchmark::State& state) { Page(state, ExportFormat::Svg, ".svg"); }

BENCHMARK(Pdf)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(Svg)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

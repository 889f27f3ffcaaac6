// Loading generated drawings of about 1, 10 and 100 MB, written like a CAD export with
// all five kinds and many polylines and splines: our two-pass reader (Reset + Read, as the
// document does it), the same by lines, and dxflib reading the same files into plain
// vectors. Figures: MB/s over the file size, and the process's peak RSS so far (run one
// benchmark at a time for the peak of that one alone).
//
//   bench_read --benchmark_filter=Read
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "drawing/Dxf.h"
#include "gen_dxf.h"

#ifdef SKEMLIN_HAVE_DXFLIB
#include <dl_creationadapter.h>
#include <dl_dxf.h>
#endif

namespace {

struct GeneratedFile {
  std::string path;
  std::int64_t bytes = 0;
};

// The mix of one "unit" of drawing; units are repeated to reach the size asked for. The
// plain mix has no polylines and splines: their 16 KB and 2 KB records cost page faults
// that dwarf the reading, so it shows the reader on its own.
DxfGenOptions Mix(int units, bool plain) {
  DxfGenOptions o;
  o.lines = 40 * units;
  o.arcs = 10 * units;
  o.circles = 20 * units;
  o.polylines = plain ? 0 : 20 * units;
  o.splines = plain ? 0 : 10 * units;
  o.verticesPerPolyline = 24;
  o.fitPointsPerSpline = 8;
  o.seed = 42;
  return o;
}

// The 1M-entity drawing of issue 10: 55% lines, 10% arcs, 10% circles, 18% polylines and
// 7% splines; the generator gives every polyline and spline the same number of points, so
// they have the middle of the ranges (8 of 4-12 vertices, 6 of 4-8 fit points).
DxfGenOptions MillionMix() {
  DxfGenOptions o;
  o.lines = 550000;
  o.arcs = 100000;
  o.circles = 100000;
  o.polylines = 180000;
  o.splines = 70000;
  o.verticesPerPolyline = 8;
  o.fitPointsPerSpline = 6;
  o.seed = 10;
  return o;
}

// One file per size and mix, made on first use and removed at exit; mb 0 with plain is
// the 1M-entity drawing.
const GeneratedFile& FileOfMegabytes(int mb, bool plain = false) {
  static std::map<std::pair<int, bool>, GeneratedFile> files;
  static struct Cleanup {
    ~Cleanup() {
      for (auto& [mb, f] : files) std::remove(f.path.c_str());
    }
  } cleanup;
  auto it = files.find({mb, plain});
  if (it != files.end()) return it->second;
  // Made in a child process, so the text's memory does not count in our peak RSS.
  GeneratedFile f;
  int fds[2];
  if (pipe(fds) != 0) return files[{mb, plain}] = f;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    const double unitBytes = static_cast<double>(GenerateDxf(Mix(100, plain)).size()) / 100.0;
    const int units = static_cast<int>(mb * 1048576.0 / unitBytes) + 1;
    const std::string text = GenerateDxf(mb == 0 ? MillionMix() : Mix(units, plain));
    const std::string msg = WriteTempDxf(text) + "\n" + std::to_string(text.size());
    ssize_t ignored = write(fds[1], msg.data(), msg.size());
    (void)ignored;
    _exit(0);
  }
  close(fds[1]);
  std::string msg;
  char buf[512];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
    msg.append(buf, static_cast<std::size_t>(n));
  close(fds[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  const std::size_t nl = msg.find('\n');
  if (nl != std::string::npos && nl > 0) {
    f.path = msg.substr(0, nl);
    f.bytes = std::stoll(msg.substr(nl + 1));
  }
  return files[{mb, plain}] = f;
}

double PeakRssMegabytes() {
  struct rusage ru;
  getrusage(RUSAGE_SELF, &ru);
  return static_cast<double>(ru.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void Report(benchmark::State& state, const GeneratedFile& f, std::int64_t entities) {
  state.SetBytesProcessed(state.iterations() * f.bytes);
  state.counters["file_MB"] = static_cast<double>(f.bytes) / 1048576.0;
  state.counters["entities"] = static_cast<double>(entities);
  state.counters["peak_rss_MB"] = PeakRssMegabytes();
}

std::int64_t Entities(const CDxf& d) {
  return std::int64_t{d.lineCount} + d.arcCount + d.circleCount + d.polylineCount + d.splineCount;
}

void BM_Read(benchmark::State& state, DxfPairing pairing, bool plain = false) {
  const GeneratedFile& f = FileOfMegabytes(static_cast<int>(state.range(0)), plain);
  if (f.path.empty()) {
    state.SkipWithError("cannot write the temporary drawing");
    return;
  }
  for (auto _ : state) {
    theDrawing.Reset();
    theDrawing.Read(f.path, pairing);
    benchmark::DoNotOptimize(theDrawing.polylines);
  }
  if (theDrawing.LoadInfo().DroppedTotal() != 0) state.SkipWithError("tables were cut");
  Report(state, f, Entities(theDrawing));
}

// Reading on state.range(1) threads (SKEMLIN_THREADS=N for a whole process).
void BM_ReadThreads(benchmark::State& state, bool million) {
  CDxf::SetReadThreadsForTesting(static_cast<int>(state.range(1)));
  const GeneratedFile& f = FileOfMegabytes(million ? 0 : static_cast<int>(state.range(0)), million);
  if (f.path.empty()) {
    state.SkipWithError("cannot write the temporary drawing");
    return;
  }
  for (auto _ : state) {
    theDrawing.Reset();
    theDrawing.Read(f.path);
    benchmark::DoNotOptimize(theDrawing.polylines);
  }
  CDxf::SetReadThreadsForTesting(0);
  if (theDrawing.LoadInfo().DroppedTotal() != 0) state.SkipWithError("tables were cut");
  state.counters["parallel_fill"] = theDrawing.LastReadParallel() ? 1 : 0;
  Report(state, f, Entities(theDrawing));
}
void BM_ReadAutoThreads(benchmark::State& state) { BM_ReadThreads(state, false); }
void BM_ReadMillionThreads(benchmark::State& state) { BM_ReadThreads(state, true); }
BENCHMARK(BM_ReadAutoThreads)
    ->ArgsProduct({{100}, {1, 2, 4, 8, 15}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ReadMillionThreads)
    ->ArgsProduct({{0}, {1, 2, 4, 8, 15}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ReadAuto(benchmark::State& state) { BM_Read(state, DxfPairing::Auto); }
void BM_ReadLines(benchmark::State& state) { BM_Read(state, DxfPairing::Lines); }
BENCHMARK(BM_ReadAuto)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
void BM_ReadAutoNoBigRecords(benchmark::State& state) { BM_Read(state, DxfPairing::Auto, true); }
BENCHMARK(BM_ReadLines)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAutoNoBigRecords)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

#ifdef SKEMLIN_HAVE_DXFLIB
// dxflib's reader filling plain records of the same kinds.
class CDxflibSink : public DL_CreationAdapter {
 public:
  struct Line {
    double x1, y1, x2, y2;
    std::string layer;
  };
  struct Circle {
    double cx, cy, r, a0, a1;
    std::string layer;
  };
  struct Points {
    std::vector<double> xy;
    int flags = 0;
    std::string layer;
  };
  std::vector<Line> lines;
  std::vector<Circle> arcs, circles;
  std::vector<Points> polylines, splines;

  void addLine(const DL_LineData& d) override {
    lines.push_back({d.x1, d.y1, d.x2, d.y2, attributes.getLayer()});
  }
  void addArc(const DL_ArcData& d) override {
    arcs.push_back({d.cx, d.cy, d.radius, d.angle1, d.angle2, attributes.getLayer()});
  }
  void addCircle(const DL_CircleData& d) override {
    circles.push_back({d.cx, d.cy, d.radius, 0.0, 0.0, attributes.getLayer()});
  }
  void addPolyline(const DL_PolylineData& d) override {
    polylines.push_back({{}, d.flags, attributes.getLayer()});
    polylines.back().xy.reserve(2 * d.number);
  }
  void addVertex(const DL_VertexData& d) override {
    if (polylines.empty()) return;
    polylines.back().xy.push_back(d.x);
    polylines.back().xy.push_back(d.y);
  }
  void addSpline(const DL_SplineData& d) override {
    splines.push_back({{}, d.flags, attributes.getLayer()});
    splines.back().xy.reserve(2 * d.nFit);
  }
  void addFitPoint(const DL_FitPointData& d) override {
    if (splines.empty()) return;
    splines.back().xy.push_back(d.x);
    splines.back().xy.push_back(d.y);
  }
  std::int64_t Entities() const {
    return static_cast<std::int64_t>(lines.size() + arcs.size() + circles.size() +
                                     polylines.size() + splines.size());
  }
};

void BM_Dxflib(benchmark::State& state) {
  const GeneratedFile& f = FileOfMegabytes(static_cast<int>(state.range(0)));
  if (f.path.empty()) {
    state.SkipWithError("cannot write the temporary drawing");
    return;
  }
  std::int64_t entities = 0;
  for (auto _ : state) {
    CDxflibSink sink;
    DL_Dxf dxf;
    if (!dxf.in(f.path, &sink)) state.SkipWithError("dxflib could not read the file");
    entities = sink.Entities();
    benchmark::DoNotOptimize(sink.lines.data());
  }
  Report(state, f, entities);
}
BENCHMARK(BM_Dxflib)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();

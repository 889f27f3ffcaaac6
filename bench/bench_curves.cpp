// Flattening of bulge arcs, ellipses and NURBS at the paint's tolerance of half a pixel.
// The scale argument is hundredths per pixel (tol = 0.5 * scale); items are output points.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "geometry/curves/Flatten.h"

namespace {

void Report(benchmark::State& state, std::int64_t points) {
  state.SetItemsProcessed(points);
  state.counters["points/curve"] =
      benchmark::Counter(static_cast<double>(points) / static_cast<double>(state.iterations()));
}

// A half turn of radius 10 drawing units (1000 hundredths).
void BM_Bulge(benchmark::State& state) {
  const double tol = 0.5 * static_cast<double>(state.range(0)) / 100.0;
  std::vector<CWorldPoint> out;
  std::int64_t points = 0;
  for (auto _ : state) {
    out.clear();
    FlattenBulge({-1000, 0}, {1000, 0}, 1.0, tol, out);
    benchmark::DoNotOptimize(out.data());
    points += static_cast<std::int64_t>(out.size());
  }
  Report(state, points);
}
BENCHMARK(BM_Bulge)->ArgName("scale_centi")->Arg(10000)->Arg(100)->Arg(1);

// A whole ellipse of semi-axes 50 and 20 drawing units.
void BM_Ellipse(benchmark::State& state) {
  const double tol = 0.5 * static_cast<double>(state.range(0)) / 100.0;
  std::vector<CWorldPoint> out;
  std::int64_t points = 0;
  for (auto _ : state) {
    out.clear();
    FlattenEllipse({0, 0}, {3000, 4000}, 0.4, 0, 0, tol, out);
    benchmark::DoNotOptimize(out.data());
    points += static_cast<std::int64_t>(out.size());
  }
  Report(state, points);
}
BENCHMARK(BM_Ellipse)->ArgName("scale_centi")->Arg(10000)->Arg(100)->Arg(1);

// A clamped cubic NURBS of n control points on a wave 100 drawing units long, plain
// or with weights.
void BM_Nurbs(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const double tol = 0.5 * static_cast<double>(state.range(1)) / 100.0;
  const bool rational = state.range(2) != 0;
  std::vector<double> x(static_cast<std::size_t>(n)), y(x.size()), w(x.size());
  for (std::int32_t i = 0; i < n; ++i) {
    x[static_cast<std::size_t>(i)] = 10000.0 * i / (n - 1);
    y[static_cast<std::size_t>(i)] = 2000.0 * std::sin(i * 1.3);
    w[static_cast<std::size_t>(i)] = 1.0 + 0.5 * std::cos(i * 0.7);
  }
  CNurbsInput in;
  in.x = x.data();
  in.y = y.data();
  in.weights = rational ? w.data() : nullptr;
  in.pointCount = n;
  std::vector<CWorldPoint> out;
  std::int64_t points = 0;
  for (auto _ : state) {
    out.clear();
    FlattenNurbs(in, tol, out);
    benchmark::DoNotOptimize(out.data());
    points += static_cast<std::int64_t>(out.size());
  }
  Report(state, points);
}
BENCHMARK(BM_Nurbs)
    ->ArgNames({"ctrl", "scale_centi", "rational"})
    ->ArgsProduct({{8, 128, 4096}, {10000, 100, 1}, {0, 1}});

// The whole rational circle of nine control points, radius 50 drawing units.
void BM_NurbsCircle(benchmark::State& state) {
  const double tol = 0.5 * static_cast<double>(state.range(0)) / 100.0;
  const double h = std::sqrt(0.5);
  const double knots[] = {0, 0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1, 1};
  const double wts[] = {1, h, 1, h, 1, h, 1, h, 1};
  const double ux[] = {1, 1, 0, -1, -1, -1, 0, 1, 1}, uy[] = {0, 1, 1, 1, 0, -1, -1, -1, 0};
  double x[9], y[9];
  for (int i = 0; i < 9; ++i) {
    x[i] = 5000 * ux[i];
    y[i] = 5000 * uy[i];
  }
  CNurbsInput in;
  in.degree = 2;
  in.knots = knots;
  in.knotCount = 12;
  in.weights = wts;
  in.x = x;
  in.y = y;
  in.pointCount = 9;
  std::vector<CWorldPoint> out;
  std::int64_t points = 0;
  for (auto _ : state) {
    out.clear();
    FlattenNurbs(in, tol, out);
    benchmark::DoNotOptimize(out.data());
    points += static_cast<std::int64_t>(out.size());
  }
  Report(state, points);
}
BENCHMARK(BM_NurbsCircle)->ArgName("scale_centi")->Arg(10000)->Arg(100)->Arg(1);

}  // namespace

BENCHMARK_MAIN();

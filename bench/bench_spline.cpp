// Spline interpolation as the renderer runs it for every spline on every paint: build the
// curve, solve the tangents, emit into the 65,535-point buffer. Items are output points.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "geometry/SplineCurve.h"

namespace {

constexpr std::int32_t kBuffer = 65535;

// A wave of n fit points running across `units` drawing units, in hundredths.
void MakeWave(std::int32_t n, double units, std::vector<float>& xs, std::vector<float>& ys) {
  xs.resize(static_cast<std::size_t>(n));
  ys.resize(static_cast<std::size_t>(n));
  const double span = units * 100.0;
  for (std::int32_t i = 0; i < n; ++i) {
    xs[static_cast<std::size_t>(i)] = static_cast<float>(span * i / (n - 1));
    ys[static_cast<std::size_t>(i)] = static_cast<float>(span * 0.2 * std::sin(i * 1.3));
  }
}

void BM_Spline(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const auto units = static_cast<double>(state.range(1));
  std::vector<float> xs, ys;
  MakeWave(n, units, xs, ys);
  std::vector<SplinePoint> buffer(kBuffer);
  std::int64_t points = 0;
  for (auto _ : state) {
    std::int32_t count = 0;
    CSplineCurve curve(xs.data(), ys.data(), n);
    curve.ComputeTangents();
    curve.GeneratePoints(buffer.data(), &count, kBuffer);
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
    points += count;
  }
  state.SetItemsProcessed(points);
  state.counters["points/spline"] =
      benchmark::Counter(static_cast<double>(points) / static_cast<double>(state.iterations()));
}

BENCHMARK(BM_Spline)->ArgNames({"fit", "units"})->ArgsProduct({{4, 16, 128}, {10, 10000}});

// The same curves sampled for a view: a step spans at most 8 pixels. The scale is in
// thousandths of a hundredth per pixel (100000: the start scale of 100, where the
// sampling is the curve's own; 1000: 1; 10: 0.01, zoomed far in).
void BM_SplineForScale(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const auto units = static_cast<double>(state.range(1));
  const double scale = static_cast<double>(state.range(2)) / 1000.0;
  std::vector<float> xs, ys;
  MakeWave(n, units, xs, ys);
  std::vector<SplinePoint> buffer(kBuffer);
  std::int64_t points = 0;
  for (auto _ : state) {
    std::int32_t count = 0;
    CSplineCurve curve(xs.data(), ys.data(), n);
    curve.ComputeTangents();
    curve.GeneratePointsForScale(buffer.data(), &count, kBuffer, scale);
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
    points += count;
  }
  state.SetItemsProcessed(points);
  state.counters["points/spline"] =
      benchmark::Counter(static_cast<double>(points) / static_cast<double>(state.iterations()));
}

BENCHMARK(BM_SplineForScale)
    ->ArgNames({"fit", "units", "scale_milli"})
    ->ArgsProduct({{16, 128}, {10, 10000}, {100000, 1000, 10}});

}  // namespace

BENCHMARK_MAIN();

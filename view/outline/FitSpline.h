#pragma once
// A curve through fit points under an affine map: the viewer's cubic through the mapped
// points, sampled as the paint samples its splines. Shared by splines drawn through a
// reference and by the spline edges of hatch boundaries that give only fit points.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/SplineCurve.h"
#include "geometry/curves/Flatten.h"
#include "geometry/text/Affine2.h"
#include "view/emit/Context.h"

namespace view_detail {

// Appends the samples of the cubic through the n points (x[j], y[j]) mapped by m, for a
// chord error of about tol after the map; fewer than 2 points append nothing. At most
// 65,535 samples, the paint's cap for one spline.
inline void AppendFitSpline(const double* x, const double* y, std::size_t n, const CAffine2& m,
                            double tol, std::vector<CWorldPoint>& out) {
  if (n < 2) return;
  struct Room {
    std::vector<float> fx, fy;
    std::vector<SplinePointF> samples;
  };
  thread_local Room s;
  const std::size_t count = std::min<std::size_t>(n, 0x7FFFFFFF);
  s.fx.resize(count);
  s.fy.resize(count);
  for (std::size_t j = 0; j < count; ++j) {
    const CWorldPoint q = m.Map(x[j], y[j]);
    s.fx[j] = ToFloat(q.x);
    s.fy[j] = ToFloat(q.y);
  }
  CSplineCurve curve(s.fx.data(), s.fy.data(), static_cast<std::int32_t>(count));
  curve.ComputeTangents();
  constexpr std::int32_t kCap = 65535;
  s.samples.resize(kCap);
  std::int32_t got = 0;
  // Sampled for a pixel of twice the chord error, as the paint samples its splines.
  curve.GeneratePointsForScale(s.samples.data(), &got, kCap, 2.0 * tol);
  got = std::clamp(got, 0, kCap);
  for (std::int32_t k = 0; k < got; ++k) out.push_back({s.samples[k].x, s.samples[k].y});
}

}  // namespace view_detail

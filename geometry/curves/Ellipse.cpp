// An ELLIPSE entity, whole or partial, cut into chords.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "geometry/curves/ArcSegments.h"
#include "geometry/curves/Flatten.h"

namespace {

constexpr double kTwoPi = 6.283185307179586476925286766559;

}  // namespace

void FlattenEllipse(CWorldPoint c, CWorldPoint m, double ratio, double t0, double t1, double tol,
                    std::vector<CWorldPoint>& out) {
  if (!curves_detail::Finite(c) || !curves_detail::Finite(m) || !std::isfinite(ratio) ||
      !std::isfinite(t0) || !std::isfinite(t1))
    return;
  bool whole = false;
  const double sweep = curves_detail::CounterClockwiseSweep(t0, t1, &whole);

  // The minor axis: ratio times the major axis turned a quarter counter-clockwise.
  const double wx = ratio * -m.y, wy = ratio * m.x;
  auto at = [&](double t) {
    const double ct = std::cos(t), st = std::sin(t);
    return CWorldPoint{(c.x + m.x * ct) + wx * st, (c.y + m.y * ct) + wy * st};
  };
  // The ellipse is the image of the unit circle under the map with columns m and w, so
  // a chord's distance from the curve is at most the larger semi-axis times the unit
  // circle's sagitta: the circle rule with that radius bounds the error soundly.
  const double major = std::hypot(m.x, m.y);
  const double radius = std::max(major, std::fabs(ratio) * major);
  const std::int32_t n = curves_detail::ArcSegments(sweep, radius, tol);
  const double step = sweep / static_cast<double>(n);
  const double base = std::fmod(t0, kTwoPi);

  const std::size_t start = out.size();
  out.reserve(start + static_cast<std::size_t>(n) + 1);
  const CWorldPoint first = at(t0);
  out.push_back(first);
  for (std::int32_t i = 1; i < n; ++i) out.push_back(at(base + step * static_cast<double>(i)));
  out.push_back(whole ? first : at(t1));
  for (std::size_t i = start; i < out.size(); ++i) {
    if (!curves_detail::Finite(out[i])) {  // past the double range: nothing to draw
      out.resize(start);
      return;
    }
  }
}

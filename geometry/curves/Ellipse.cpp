// An ELLIPSE entity, whole or partial, cut into chords.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "geometry/curves/ArcSegments.h"
#include "geometry/curves/Flatten.h"

namespace {

constexpr double kTwoPi = 6.283185307179586476925286766559;
constexpr double kWholeTol = 1e-9;  // radians

}  // namespace

void FlattenEllipse(CWorldPoint c, CWorldPoint m, double ratio, double t0, double t1, double tol,
                    std::vector<CWorldPoint>& out) {
  if (!curves_detail::Finite(c) || !curves_detail::Finite(m) || !std::isfinite(ratio) ||
      !std::isfinite(t0) || !std::isfinite(t1))
    return;
  // The counter-clockwise sweep from t0 to t1 in (0, 2 pi]: equal ends (or ends a whole
  // number of turns apart) make the whole ellipse. Each parameter is reduced first
  // (fmod is exact), so even far-apart parameters cannot overflow the difference.
  double sweep = std::fmod(t1, kTwoPi) - std::fmod(t0, kTwoPi);  // in (-4 pi, 4 pi)
  if (sweep <= 0.0) sweep += kTwoPi;
  if (sweep <= 0.0) sweep += kTwoPi;
  if (sweep > kTwoPi) sweep -= kTwoPi;
  // Parameters written with fewer digits than a double holds (%.15g makes 2 pi
  // 6.28318530717959, just above it) must not turn a whole ellipse into a sliver or
  // leave a gap: a sweep within kWholeTol of none or of a full turn is the whole one.
  const bool whole = sweep < kWholeTol || sweep > kTwoPi - kWholeTol;
  if (whole) sweep = kTwoPi;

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

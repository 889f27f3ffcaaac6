// A polyline segment with a bulge, cut into chords.
#include <cmath>
#include <cstddef>

#include "geometry/curves/ArcSegments.h"
#include "geometry/curves/Flatten.h"

void FlattenBulge(CWorldPoint p0, CWorldPoint p1, double bulge, double tol,
                  std::vector<CWorldPoint>& out) {
  const double dx = p1.x - p0.x, dy = p1.y - p0.y;
  if (bulge == 0.0 || !std::isfinite(bulge) || !std::isfinite(dx) || !std::isfinite(dy) ||
      (dx == 0.0 && dy == 0.0)) {
    out.push_back(p1);
    return;
  }
  // The centre lies on the chord's left normal (-dy, dx), k times it from the chord's
  // middle, k = (1/b - b) / 4; v = p0 - centre is formed from the chord alone, so
  // nothing cancels even when the radius is huge (b of 1e300: a near-full turn).
  const double k = (1.0 / bulge - bulge) * 0.25;
  const double vx = -0.5 * dx + dy * k, vy = -0.5 * dy - dx * k;
  const double radius = std::hypot(vx, vy);
  if (!std::isfinite(k) || !std::isfinite(radius)) {
    // b so small that 1/b overflows is straight to the last bit; a radius past the
    // double range cannot be drawn as a circle.
    out.push_back(p1);
    return;
  }
  const double sweep = 4.0 * std::atan(bulge);  // counter-clockwise when b > 0
  const std::int32_t n = curves_detail::ArcSegments(sweep, radius, tol);
  const double step = sweep / static_cast<double>(n);
  const std::size_t start = out.size();
  out.reserve(start + static_cast<std::size_t>(n));
  for (std::int32_t i = 1; i < n; ++i) {
    // p0 turned about the centre by phi: p0 + (R(phi) - I) v, with cos(phi) - 1 as
    // -2 sin^2(phi / 2) so that small turns keep their precision.
    const double phi = step * static_cast<double>(i);
    const double s = std::sin(phi), h = std::sin(0.5 * phi);
    const double cm1 = -2.0 * h * h;
    const CWorldPoint q{p0.x + (cm1 * vx - s * vy), p0.y + (s * vx + cm1 * vy)};
    if (!curves_detail::Finite(q)) {
      // Past the double range: the segment is drawn straight rather than with holes.
      out.resize(start);
      break;
    }
    out.push_back(q);
  }
  out.push_back(p1);
}

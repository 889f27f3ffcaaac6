// An arc under an affine map (conjugate half-diameters u and v), cut into chords.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "geometry/curves/ArcSegments.h"
#include "geometry/curves/Flatten.h"

namespace {

constexpr double kTwoPi = 6.283185307179586476925286766559;

// The largest singular value of the map with columns u and v.
double Stretch(CWorldPoint u, CWorldPoint v) {
  const double p = u.x * u.x + u.y * u.y;
  const double q = v.x * v.x + v.y * v.y;
  const double r = u.x * v.x + u.y * v.y;
  const double half = 0.5 * (p + q);
  const double diff = 0.5 * (p - q);
  // The root of the larger eigenvalue of the matrix with rows (p, r) and (r, q): u = (3, 0), v =
  // (0, 2) give 6.5 + 2.5 = 9, so 3.
  return std::sqrt(half + std::hypot(diff, r));
}

}  // namespace

void FlattenAffineArc(CWorldPoint c, CWorldPoint u, CWorldPoint v, double t0, double t1, double tol,
                      std::vector<CWorldPoint>& out) {
  if (!curves_detail::Finite(c) || !curves_detail::Finite(u) || !curves_detail::Finite(v) ||
      !std::isfinite(t0) || !std::isfinite(t1))
    return;
  bool whole = false;
  const double sweep = curves_detail::CounterClockwiseSweep(t0, t1, &whole);

  auto at = [&](double t) {
    const double ct = std::cos(t), st = std::sin(t);
    return CWorldPoint{(c.x + u.x * ct) + v.x * st, (c.y + u.y * ct) + v.y * st};
  };
  // The map lengthens no distance by more than this factor, so chords fine enough for a circle of
  // this radius also suit the ellipse.
  const double radius = Stretch(u, v);
  // Finite u and v can still overflow when squared; out is then left untouched.
  if (!std::isfinite(radius)) return;
  const std::int32_t n = curves_detail::ArcSegments(sweep, radius, tol);
  const double step = sweep / static_cast<double>(n);
  // Reduced by whole turns, so that a huge t0 doesn't swallow the small steps added to it.
  const double base = std::fmod(t0, kTwoPi);

  const std::size_t start = out.size();
  out.reserve(start + static_cast<std::size_t>(n) + 1);
  const CWorldPoint first = at(t0);
  out.push_back(first);
  for (std::int32_t i = 1; i < n; ++i) out.push_back(at(base + step * static_cast<double>(i)));
  // Reusing the first point closes a whole turn bit for bit.
  out.push_back(whole ? first : at(t1));
  for (std::size_t i = start; i < out.size(); ++i) {
    if (!curves_detail::Finite(out[i])) {
      // Drops this arc's points only, keeping what the caller had in out.
      out.resize(start);
      return;
    }
  }
}

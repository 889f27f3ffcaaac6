#pragma once
// How finely the circular and elliptic arcs are cut: shared by BulgeArc.cpp and Ellipse.cpp.
#include <cmath>
#include <cstdint>

#include "geometry/curves/Flatten.h"

namespace curves_detail {

// The number of equal chords (1 .. kMaxArcSegments) for a sweep of |sweep| <= 2 pi
// radians on a circle of the given radius, so that the sagitta of each chord,
// radius * (1 - cos(angle / 2)), stays below tol. A tol that is not positive (0,
// negative, NaN) is taken as a billionth of the radius, which the cap then bounds.
inline std::int32_t ArcSegments(double sweep, double radius, double tol) {
  const double a = std::fabs(sweep);
  if (!(a > 0.0)) return 1;
  if (!(tol > 0.0)) tol = radius * 1e-9;
  // The sagitta of a chord of angle alpha is 2 r sin^2(alpha / 4): the largest angle
  // that keeps it at tol, accurate also where tol is tiny beside the radius.
  const double q = tol / (2.0 * radius);
  if (!(q < 1.0)) return 1;  // even a full turn stays within tol (also r == 0, NaN)
  const double alpha = 4.0 * std::asin(std::sqrt(q));
  const double n = a / alpha;  // alpha may be 0 (q underflowed): n is then infinite
  if (!(n < static_cast<double>(kMaxArcSegments))) return kMaxArcSegments;
  // floor(n) + 1 > n, so each chord's angle is strictly below alpha.
  return static_cast<std::int32_t>(n) + 1;
}

// The counter-clockwise sweep from parameter t0 to t1 (both finite), in (0, 2 pi]: equal
// ends, or ends a whole number of turns apart, make the whole turn. Each parameter is
// reduced first (fmod is exact), so even far-apart parameters cannot overflow the
// difference. Parameters written with fewer digits than a double holds (%.15g makes
// 2 pi 6.28318530717959, just above it) must not turn a whole curve into a sliver or
// leave a gap: a sweep within 1e-9 radians of none or of a full turn is the whole one
// (*whole true).
inline double CounterClockwiseSweep(double t0, double t1, bool* whole) {
  constexpr double kTwoPi = 6.283185307179586476925286766559;
  constexpr double kWholeTol = 1e-9;
  double sweep = std::fmod(t1, kTwoPi) - std::fmod(t0, kTwoPi);  // in (-4 pi, 4 pi)
  if (sweep <= 0.0) sweep += kTwoPi;
  if (sweep <= 0.0) sweep += kTwoPi;
  if (sweep > kTwoPi) sweep -= kTwoPi;
  *whole = sweep < kWholeTol || sweep > kTwoPi - kWholeTol;
  return *whole ? kTwoPi : sweep;
}

inline bool Finite(CWorldPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace curves_detail

#pragma once
// The points an arc c + u cos t + v sin t is cut into, one by one: FlattenAffineArc and
// FlattenEllipse list all of them, the visible-stretch flatteners (VisibleArc.cpp) only
// the ones whose chords come near a box, so both give the same points bit for bit.
#include <cmath>
#include <cstdint>

#include "geometry/curves/ArcSegments.h"
#include "geometry/curves/Flatten.h"

namespace curves_detail {

// The largest singular value of the map with columns u and v.
inline double AffineStretch(CWorldPoint u, CWorldPoint v) {
  const double p = u.x * u.x + u.y * u.y;
  const double q = v.x * v.x + v.y * v.y;
  const double r = u.x * v.x + u.y * v.y;
  const double half = 0.5 * (p + q);
  const double diff = 0.5 * (p - q);
  return std::sqrt(half + std::hypot(diff, r));
}

struct CArcSamples {
  CWorldPoint c, u, v;
  double t0 = 0, t1 = 0;
  double base = 0;     // t0 reduced into (-2 pi, 2 pi)
  double step = 0;     // the parameter from one point to the next
  std::int32_t n = 1;  // chords; points 0 .. n
  bool whole = false;  // the last point is the first, bit for bit

  // Point i of 0 .. n.
  CWorldPoint At(double t) const {
    const double ct = std::cos(t), st = std::sin(t);
    return CWorldPoint{(c.x + u.x * ct) + v.x * st, (c.y + u.y * ct) + v.y * st};
  }
  CWorldPoint Point(std::int32_t i) const {
    if (i <= 0 || (i >= n && whole)) return At(t0);
    if (i >= n) return At(t1);
    return At(base + step * static_cast<double>(i));
  }
};

// The samples of the arc counter-clockwise from t0 to t1 (finite) with `radius` bounding
// the chord error (the map's stretch, or the larger semi-axis).
inline CArcSamples MakeArcSamples(CWorldPoint c, CWorldPoint u, CWorldPoint v, double t0, double t1,
                                  double radius, double tol) {
  constexpr double kTwoPi = 6.283185307179586476925286766559;
  CArcSamples s{c, u, v, t0, t1};
  const double sweep = CounterClockwiseSweep(t0, t1, &s.whole);
  s.n = ArcSegments(sweep, radius, tol);
  s.step = sweep / static_cast<double>(s.n);
  s.base = std::fmod(t0, kTwoPi);
  return s;
}

}  // namespace curves_detail

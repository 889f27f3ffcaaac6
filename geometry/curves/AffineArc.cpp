// An arc under an affine map (conjugate half-diameters u and v), cut into chords.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "geometry/curves/ArcSamples.h"
#include "geometry/curves/ArcSegments.h"
#include "geometry/curves/Flatten.h"

// Appends arc.n + 1 points, both ends included, or leaves `out` with the points it came with.
void FlattenAffineArc(CWorldPoint c, CWorldPoint u, CWorldPoint v, double t0, double t1, double tol,
                      std::vector<CWorldPoint>& out) {
  if (!curves_detail::Finite(c) || !curves_detail::Finite(u) || !curves_detail::Finite(v) ||
      !std::isfinite(t0) || !std::isfinite(t1))
    return;
  // Skewed half-diameters can reach past both lengths: u = (1, 0), v = (1, 1) stretch to about
  // 1.618, while |v| is 1.414.
  const double radius = curves_detail::AffineStretch(u, v);
  // Finite u and v can still overflow when squared.
  if (!std::isfinite(radius)) return;
  const curves_detail::CArcSamples arc =
      curves_detail::MakeArcSamples(c, u, v, t0, t1, radius, tol);
  const std::size_t start = out.size();
  out.reserve(start + static_cast<std::size_t>(arc.n) + 1);
  for (std::int32_t i = 0; i <= arc.n; ++i) out.push_back(arc.Point(i));
  // Finite inputs can still sum past the double range; earlier curves' points, before start, stay.
  for (std::size_t i = start; i < out.size(); ++i) {
    if (!curves_detail::Finite(out[i])) {
      out.resize(start);
      return;
    }
  }
}

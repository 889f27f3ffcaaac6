// An ELLIPSE entity, whole or partial, cut into chords.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "geometry/curves/ArcSamples.h"
#include "geometry/curves/Flatten.h"

void FlattenEllipse(CWorldPoint c, CWorldPoint m, double ratio, double t0, double t1, double tol,
                    std::vector<CWorldPoint>& out) {
  if (!curves_detail::Finite(c) || !curves_detail::Finite(m) || !std::isfinite(ratio) ||
      !std::isfinite(t0) || !std::isfinite(t1))
    return;
  // The minor axis: ratio times the major axis turned a quarter counter-clockwise. The
  // ellipse is the image of the unit circle under the map with columns m and w, so a
  // chord's distance from the curve is at most the larger semi-axis times the unit
  // circle's sagitta: the circle rule with that radius bounds the error soundly.
  const CWorldPoint w{ratio * -m.y, ratio * m.x};
  const double major = std::hypot(m.x, m.y);
  const double radius = std::max(major, std::fabs(ratio) * major);
  const curves_detail::CArcSamples arc =
      curves_detail::MakeArcSamples(c, m, w, t0, t1, radius, tol);

  const std::size_t start = out.size();
  out.reserve(start + static_cast<std::size_t>(arc.n) + 1);
  for (std::int32_t i = 0; i <= arc.n; ++i) out.push_back(arc.Point(i));
  for (std::size_t i = start; i < out.size(); ++i) {
    if (!curves_detail::Finite(out[i])) {  // past the double range: nothing to draw
      out.resize(start);
      return;
    }
  }
}

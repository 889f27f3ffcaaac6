/*
 * Folds a solid's outline points, or a face's four corners, into one running box.
 */
#include "view/outline/Solids.h"

#include <algorithm>

namespace view_detail {

bool LocalBounds(const CSolid& r, CWorldPoint* lo, CWorldPoint* hi) {
  CWorldPoint pts[5];
  std::size_t n = 4;
  if (r.IsFace()) {
    for (int k = 0; k < 4; ++k) pts[k] = {r.x[k], r.y[k]};
  } else {
    n = SolidOutline(r, pts);
  }
  bool has = false;
  for (std::size_t i = 0; i < n; ++i) {
    const CWorldPoint q = pts[i];
    // NaN or infinite corners are left out; with no finite corner the result is false and *lo and
    // *hi stay untouched.
    if (!std::isfinite(q.x) || !std::isfinite(q.y)) continue;
    if (!has) {
      *lo = *hi = q;
      has = true;
      continue;
    }
    *lo = {std::min(lo->x, q.x), std::min(lo->y, q.y)};
    *hi = {std::max(hi->x, q.x), std::max(hi->y, q.y)};
  }
  return has;
}

}  // namespace view_detail

/*
 * Builds a leader's arrowhead and its box in drawing coordinates. The box takes in the arrowhead
 * as well as the vertices, since ForEachRun draws both.
 */
#include "view/outline/Leaders.h"

#include <algorithm>

namespace view_detail {

bool LeaderArrow(const CLeader& r, double size, CWorldPoint out[4]) {
  if (!r.arrow || !std::isfinite(size) || !(size > 0.0)) return false;
  const std::size_t n = std::min(r.vx.size(), r.vy.size());
  if (n < 2) return false;
  const CWorldPoint tip{r.vx[0], r.vy[0]};
  if (!std::isfinite(tip.x) || !std::isfinite(tip.y)) return false;
  // A vertex on the tip gives no direction, so the first one at a distance sets it.
  for (std::size_t i = 1; i < n; ++i) {
    const double dx = r.vx[i] - tip.x, dy = r.vy[i] - tip.y;
    const double len = std::hypot(dx, dy);
    if (!std::isfinite(len)) return false;
    if (!(len > 0.0)) continue;
    const double ux = dx / len, uy = dy / len;
    // Tip (0,0), next vertex (10,0) and size 3 give half 0.5 and corners (3,0.5) and (3,-0.5).
    const double half = size / 6.0;  // a third of the length wide in all
    const CWorldPoint base{tip.x + ux * size, tip.y + uy * size};
    out[0] = tip;
    out[1] = {base.x - uy * half, base.y + ux * half};
    out[2] = {base.x + uy * half, base.y - ux * half};
    out[3] = tip;
    return true;
  }
  return false;
}

bool LocalBounds(const CLeader& r, CWorldPoint* lo, CWorldPoint* hi) {
  bool has = false;
  auto grow = [&](CWorldPoint q) {
    if (!std::isfinite(q.x) || !std::isfinite(q.y)) return;
    if (!has) {
      *lo = *hi = q;
      has = true;
      return;
    }
    *lo = {std::min(lo->x, q.x), std::min(lo->y, q.y)};
    *hi = {std::max(hi->x, q.x), std::max(hi->y, q.y)};
  };
  const std::size_t n = std::min(r.vx.size(), r.vy.size());
  for (std::size_t i = 0; i < n; ++i) grow({r.vx[i], r.vy[i]});
  CWorldPoint arrow[4];
  // The size belongs to the drawing last prepared, so a box computed before another is prepared
  // may not fit its arrowhead.
  if (LeaderArrow(r, LeaderArrowSize(), arrow)) {
    for (const CWorldPoint& q : arrow) grow(q);
  }
  return has;
}

}  // namespace view_detail

#pragma once
// XLINE and RAY: lines without end, drawn as their part inside a square of 2^24 pixels
// each way from the image's corner, which holds any image, so a pan or a zoom never
// reaches an end. The square does not depend on the image's width: the culled and
// the full paint, the scene and the export make the same calls (the devices clip a
// line exactly).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "drawing/kinds/Insert.h"
#include "view/emit/Context.h"

namespace view_detail {

// The part of the line through (x, y) along (dx, dy) (from (x, y) on for a ray) inside
// the box [x0, x1] x [y0, y1]: the parameters [*t0, *t1] of its ends; false when it
// misses the box, or a value is not finite, or the direction has no length.
inline bool ClipUnbounded(double x, double y, double dx, double dy, bool ray, double x0, double y0,
                          double x1, double y1, double* t0, double* t1) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(dx) || !std::isfinite(dy))
    return false;
  if (dx == 0.0 && dy == 0.0) return false;
  double lo = ray ? 0.0 : -INFINITY, hi = INFINITY;
  // Each side of the box as p t <= q.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x - x0, x1 - x, y - y0, y1 - y};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0.0) {
      if (q[k] < 0.0) return false;  // parallel to the side and outside it
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0.0)
      lo = std::max(lo, t);
    else
      hi = std::min(hi, t);
  }
  if (!(lo <= hi) || !std::isfinite(lo) || !std::isfinite(hi)) return false;
  *t0 = lo;
  *t1 = hi;
  return true;
}

// The visible part of an XLINE or RAY as a move and a line, in the sink's pen.
template <class Sink>
void EmitUnbounded(const CInsert& r, const CPaintContext& ctx, Sink& sink) {
  const CViewMapping& map = ctx.map;
  constexpr double kReach = 16777216.0;  // pixels
  const double x0 = (-kReach - map.offX) * map.scale, x1 = (kReach - map.offX) * map.scale;
  const double y0 = (-kReach - map.offY) * map.scale, y1 = (kReach - map.offY) * map.scale;
  const double bx = 100.0 * r.x, by = 100.0 * r.y;
  double t0, t1;
  if (!ClipUnbounded(bx, by, r.tx, r.ty, r.kind == CInsert::kRay, x0, y0, x1, y1, &t0, &t1)) return;
  const CPoint a = map.PH(bx + t0 * r.tx, by + t0 * r.ty);
  const CPoint b = map.PH(bx + t1 * r.tx, by + t1 * r.ty);
  sink.MoveTo(a.x, a.y);
  if (b != a) sink.LineTo(b.x, b.y);
}

}  // namespace view_detail

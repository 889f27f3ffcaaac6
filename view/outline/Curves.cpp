// The boxes the curve kinds' runs lie in, in their record's coordinates.
#include "view/outline/Curves.h"

#include <algorithm>
#include <cmath>

namespace view_detail {
namespace {

// A box grown point by point; false once a value is not finite.
struct CBoxBuilder {
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  bool finite = true;
  void Add(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
      finite = false;
      return;
    }
    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  }
  void AddBox(double cx, double cy, double rx, double ry) {
    Add(cx - rx, cy - ry);
    Add(cx + rx, cy + ry);
  }
  bool Out(CWorldPoint* lo, CWorldPoint* hi) const {
    if (!finite || !(x0 <= x1) || !(y0 <= y1)) return false;
    *lo = {x0, y0};
    *hi = {x1, y1};
    return true;
  }
};

bool OutlineBounds(const CPolyLine& r, const CBulges* bulges, bool closed, CWorldPoint* lo,
                   CWorldPoint* hi) {
  CBoxBuilder b;
  const std::int32_t n = VertexCount(r);
  for (std::int32_t j = 0; j < n; ++j) b.Add(r.vx[j], r.vy[j]);
  // A bulged segment lies in its circle's box.
  auto arc = [&](std::int32_t j, std::int32_t to) {
    const double k = BulgeAt(bulges, j);
    if (k == 0.0) return;
    if (!std::isfinite(k)) return;
    const double dx = r.vx[to] - r.vx[j], dy = r.vy[to] - r.vy[j];
    const double chord = std::hypot(dx, dy);
    if (!(chord > 0.0)) return;
    const double f = (1.0 - k * k) / (4.0 * k);
    const double cx = 0.5 * (r.vx[j] + r.vx[to]) - f * dy, cy = 0.5 * (r.vy[j] + r.vy[to]) + f * dx;
    const double rad = chord * (1.0 + k * k) / (4.0 * std::fabs(k));
    b.AddBox(cx, cy, rad, rad);
  };
  if (bulges != nullptr) {
    for (std::int32_t j = 0; j + 1 < n; ++j) arc(j, j + 1);
    if (closed && n > 1) arc(n - 1, 0);
  }
  return b.Out(lo, hi);
}

}  // namespace

bool LocalBounds(const CLine& r, CWorldPoint* lo, CWorldPoint* hi) {
  CBoxBuilder b;
  b.Add(r.x1, r.y1);
  b.Add(r.x2, r.y2);
  return b.Out(lo, hi);
}
bool LocalBounds(const CPolyLine& r, CWorldPoint* lo, CWorldPoint* hi) {
  return OutlineBounds(r, BulgesOf(r), r.flags == 1, lo, hi);
}
bool LocalBounds(const CPolyline2D& r, CWorldPoint* lo, CWorldPoint* hi) {
  return OutlineBounds(r, BulgesOf(r), (r.flags & 1) != 0, lo, hi);
}
// Arcs and circles: the circle's box.
bool LocalBounds(const CArc& r, CWorldPoint* lo, CWorldPoint* hi) {
  CBoxBuilder b;
  b.AddBox(r.cx, r.cy, std::fabs(r.radius), std::fabs(r.radius));
  return b.Out(lo, hi);
}
bool LocalBounds(const CCircle& r, CWorldPoint* lo, CWorldPoint* hi) {
  CBoxBuilder b;
  b.AddBox(r.cx, r.cy, std::fabs(r.radius), std::fabs(r.radius));
  return b.Out(lo, hi);
}
bool LocalBounds(const CEllipse& r, CWorldPoint* lo, CWorldPoint* hi) {
  const double nx = -r.majorY * r.ratio, ny = r.majorX * r.ratio;
  CBoxBuilder b;
  b.AddBox(r.cx, r.cy, std::fabs(r.majorX) + std::fabs(nx), std::fabs(r.majorY) + std::fabs(ny));
  return b.Out(lo, hi);
}
// A spline from its control points lies in their box (the NURBS curve in their convex
// hull, the fallback polygon through them). Through fit points the cubic may swing out
// past them: the box of the fit points grown on every side by the longest chord between
// consecutive ones, far beyond the swing of the viewer's cubic.
bool LocalBounds(const CSpline& r, CWorldPoint* lo, CWorldPoint* hi) {
  CBoxBuilder b;
  if (const CSplineControl* c = DrawnControl(r)) {
    for (std::int32_t j = 0, n = ControlPointCount(*c); j < n; ++j) b.Add(c->ctrlX[j], c->ctrlY[j]);
    return b.Out(lo, hi);
  }
  const std::int32_t n = FitCount(r);
  double chord = 0.0;
  for (std::int32_t j = 0; j < n; ++j) {
    b.Add(r.fitX[j], r.fitY[j]);
    if (j > 0)
      chord = std::max(chord, std::hypot(r.fitX[j] - r.fitX[j - 1], r.fitY[j] - r.fitY[j - 1]));
  }
  if (!b.finite || n == 0) return false;
  b.AddBox(b.x0, b.y0, chord, chord);
  b.AddBox(b.x1, b.y1, chord, chord);
  return b.Out(lo, hi);
}
bool LocalBounds(const CPointEntity& r, CWorldPoint* lo, CWorldPoint* hi) {
  CBoxBuilder b;
  b.Add(r.x, r.y);
  return b.Out(lo, hi);
}

}  // namespace view_detail

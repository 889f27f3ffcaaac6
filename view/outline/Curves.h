#pragma once
// The curve kinds under an affine map: lines, polylines (with bulge arcs), arcs, circles,
// splines, ellipses and points, as runs of points in hundredths (view/outline/Outline.h).
// What a block draws through its references. Arcs, circles, ellipses and bulge arcs
// under a map that is not a similarity become elliptic arcs (FlattenAffineArc); a
// spline through its fit points is the viewer's cubic through the mapped fit points; a
// spline drawn from its control points is the NURBS of the mapped control points (a
// NURBS curve maps as its control points do).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "drawing/Dxf.h"
#include "geometry/SplineCurve.h"
#include "geometry/curves/Flatten.h"
#include "view/ViewRecords.h"
#include "view/emit/Context.h"
#include "view/outline/FitSpline.h"
#include "view/outline/Outline.h"

namespace view_detail {
namespace outline_detail {

// The room for one run, and for the pieces it is made of, per thread.
struct CRunScratch {
  std::vector<CWorldPoint> run;
  std::vector<std::size_t> ends;  // of the runs in `run`, for a curve cut to a window
  std::vector<CWorldPoint> piece;
  std::vector<double> xs, ys;
};
inline CRunScratch& RunScratch() {
  thread_local CRunScratch s;
  return s;
}

// The linear part of m applied to a vector.
inline CWorldPoint Lin(const CAffine2& m, double x, double y) {
  return {m.a * x + m.c * y, m.b * x + m.d * y};
}
inline double Det(const CAffine2& m) { return m.a * m.d - m.b * m.c; }
// Whether m maps circles to circles: columns of equal length and perpendicular.
inline bool IsSimilarity(const CAffine2& m) {
  const double p = m.a * m.a + m.b * m.b, q = m.c * m.c + m.d * m.d, r = m.a * m.c + m.b * m.d;
  const double s = p + q;
  return s > 0.0 && std::isfinite(s) && std::fabs(p - q) <= 1e-12 * s && std::fabs(r) <= 1e-12 * s;
}

// The inner points of the bulge arc from p0 to p1 (record coordinates) under the map,
// appended to out (neither end).
inline void AppendBulge(CWorldPoint p0, CWorldPoint p1, double b, const COutlineParams& p,
                        std::vector<CWorldPoint>& piece, std::vector<CWorldPoint>& out) {
  piece.clear();
  if (IsSimilarity(p.m)) {
    // A similarity keeps the arc circular; a mirror turns it the other way.
    FlattenBulge(p.m.Map(p0), p.m.Map(p1), Det(p.m) < 0.0 ? -b : b, p.tol, piece);
    if (piece.size() > 1) out.insert(out.end(), piece.begin(), piece.end() - 1);
    return;
  }
  const double dx = p1.x - p0.x, dy = p1.y - p0.y;
  const double chord = std::hypot(dx, dy);
  if (!(chord > 0.0)) return;
  const double k = (1.0 - b * b) / (4.0 * b);
  const double cx = 0.5 * (p0.x + p1.x) - k * dy, cy = 0.5 * (p0.y + p1.y) + k * dx;
  const double r = chord * (1.0 + b * b) / (4.0 * std::fabs(b));
  const double a0 = std::atan2(p0.y - cy, p0.x - cx);
  const double sweep = 4.0 * std::atan(std::fabs(b));
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r) || !std::isfinite(a0)) return;
  const CWorldPoint c = p.m.Map(cx, cy), u = Lin(p.m, r, 0.0), v = Lin(p.m, 0.0, r);
  // Clockwise (b < 0): the parameter runs the other way round, t = -angle.
  if (b > 0.0)
    FlattenAffineArc(c, u, v, a0, a0 + sweep, p.tol, piece);
  else
    FlattenAffineArc(c, u, CWorldPoint{-v.x, -v.y}, -a0, -a0 + sweep, p.tol, piece);
  if (piece.size() > 2) out.insert(out.end(), piece.begin() + 1, piece.end() - 1);
}

template <class Fn>
void PolylineRun(const CPolyLine& r, const CBulges* bulges, bool closed, const COutlineParams& p,
                 Fn& fn) {
  const std::int32_t n = VertexCount(r);
  if (n == 0) return;
  CRunScratch& s = RunScratch();
  std::vector<CWorldPoint>& out = s.run;
  out.clear();
  out.push_back(p.m.Map(r.vx[0], r.vy[0]));
  auto segment = [&](std::int32_t j, std::int32_t to) {
    const double b = BulgeAt(bulges, j);
    if (b != 0.0 && std::isfinite(b))
      AppendBulge({r.vx[j], r.vy[j]}, {r.vx[to], r.vy[to]}, b, p, s.piece, out);
    out.push_back(p.m.Map(r.vx[to], r.vy[to]));
  };
  for (std::int32_t j = 1; j < n; ++j) segment(j - 1, j);
  if (closed && n > 1) segment(n - 1, 0);
  fn(static_cast<const CWorldPoint*>(out.data()), out.size());
}

// Whether the whole ellipse c + u cos t + v sin t lies inside the box (its extent along
// x is exactly hypot(u.x, v.x)).
inline bool EllipseInside(CWorldPoint c, CWorldPoint u, CWorldPoint v, const CWorldBox& b) {
  const double ex = std::hypot(u.x, v.x), ey = std::hypot(u.y, v.y);
  return c.x - ex >= b.x0 && c.x + ex <= b.x1 && c.y - ey >= b.y0 && c.y + ey <= b.y1;
}

// The runs of the parts of an arc that can show: fn per run.
template <class Fn>
void WindowRuns(const std::vector<CWorldPoint>& out, const std::vector<std::size_t>& ends,
                Fn& fn) {
  std::size_t from = 0;
  for (const std::size_t end : ends) {
    if (end > from) fn(static_cast<const CWorldPoint*>(out.data() + from), end - from);
    from = end;
  }
}

// The arc c + u cos t + v sin t from t0 to t1 counter-clockwise (equal ends: whole), in
// one run, or in the runs that can show when it crosses the window's edge.
template <class Fn>
void AffineArcRun(CWorldPoint c, CWorldPoint u, CWorldPoint v, double t0, double t1,
                  const COutlineParams& p, Fn& fn) {
  CRunScratch& s = RunScratch();
  std::vector<CWorldPoint>& out = s.run;
  out.clear();
  if (p.window != nullptr && !EllipseInside(c, u, v, *p.window)) {
    s.ends.clear();
    FlattenAffineArcWithin(c, u, v, t0, t1, p.tol, *p.window, out, s.ends);
    WindowRuns(out, s.ends, fn);
    return;
  }
  FlattenAffineArc(c, u, v, t0, t1, p.tol, out);
  if (!out.empty()) fn(static_cast<const CWorldPoint*>(out.data()), out.size());
}

// The arc c + r (cos t, sin t), t from t0 to t1 counter-clockwise (equal ends: whole).
template <class Fn>
void CircularRun(double cx, double cy, double r, double t0, double t1, const COutlineParams& p,
                 Fn& fn) {
  AffineArcRun(p.m.Map(cx, cy), Lin(p.m, r, 0.0), Lin(p.m, 0.0, r), t0, t1, p, fn);
}

// The grips of a spline: its control points when it is drawn from them, else its fit
// points.
template <class Fn>
void SplineGrips(const CSpline& r, Fn& fn) {
  if (const CSplineControl* c = DrawnControl(r)) {
    for (std::int32_t j = 0, n = ControlPointCount(*c); j < n; ++j) fn(c->ctrlX[j], c->ctrlY[j]);
    return;
  }
  for (std::int32_t j = 0, n = FitCount(r); j < n; ++j) fn(r.fitX[j], r.fitY[j]);
}

}  // namespace outline_detail

template <class Fn>
void ForEachRun(const CLine& r, const COutlineParams& p, Fn&& fn) {
  const CWorldPoint pts[2] = {p.m.Map(r.x1, r.y1), p.m.Map(r.x2, r.y2)};
  fn(static_cast<const CWorldPoint*>(pts), std::size_t{2});
}
template <class Fn>
void ForEachRun(const CPolyLine& r, const COutlineParams& p, Fn&& fn) {
  outline_detail::PolylineRun(r, BulgesOf(r), r.flags == 1, p, fn);
}
template <class Fn>
void ForEachRun(const CPolyline2D& r, const COutlineParams& p, Fn&& fn) {
  outline_detail::PolylineRun(r, BulgesOf(r), (r.flags & 1) != 0, p, fn);
}
template <class Fn>
void ForEachRun(const CArc& r, const COutlineParams& p, Fn&& fn) {
  outline_detail::CircularRun(r.cx, r.cy, r.radius, ArcRadians(r.startAngle),
                              ArcRadians(r.endAngle), p, fn);
}
template <class Fn>
void ForEachRun(const CCircle& r, const COutlineParams& p, Fn&& fn) {
  outline_detail::CircularRun(r.cx, r.cy, r.radius, 0.0, 0.0, p, fn);
}
template <class Fn>
void ForEachRun(const CEllipse& r, const COutlineParams& p, Fn&& fn) {
  using outline_detail::Lin;
  const double nx = -r.majorY * r.ratio, ny = r.majorX * r.ratio;
  outline_detail::AffineArcRun(p.m.Map(r.cx, r.cy), Lin(p.m, r.majorX, r.majorY), Lin(p.m, nx, ny),
                               r.startParam, r.endParam, p, fn);
}
template <class Fn>
void ForEachRun(const CSpline& r, const COutlineParams& p, Fn&& fn) {
  outline_detail::CRunScratch& s = outline_detail::RunScratch();
  s.run.clear();
  if (const CSplineControl* c = DrawnControl(r)) {
    const std::int32_t n = ControlPointCount(*c);
    s.xs.resize(static_cast<std::size_t>(n));
    s.ys.resize(static_cast<std::size_t>(n));
    for (std::int32_t j = 0; j < n; ++j) {
      const CWorldPoint q = p.m.Map(c->ctrlX[j], c->ctrlY[j]);
      s.xs[j] = q.x;
      s.ys[j] = q.y;
    }
    CNurbsInput in;
    in.degree = c->degree;
    in.knots = c->knots.empty() ? nullptr : c->knots.data();
    in.knotCount = static_cast<std::int32_t>(std::min<std::size_t>(c->knots.size(), 0x7FFFFFFF));
    in.weights = c->weights.empty() ? nullptr : c->weights.data();
    if (!c->weights.empty() && c->weights.size() != static_cast<std::size_t>(n)) {
      in.weights = nullptr;
      in.degree = 0;  // weights that do not pair up: the control polygon
    }
    in.x = s.xs.data();
    in.y = s.ys.data();
    in.pointCount = n;
    in.closed = (c->flags & 1) != 0;
    FlattenNurbs(in, p.tol, s.run);
  } else {
    const std::int32_t n = FitCount(r);
    if (n < 2) return;
    s.xs.assign(r.fitX, r.fitX + n);
    s.ys.assign(r.fitY, r.fitY + n);
    AppendFitSpline(s.xs.data(), s.ys.data(), static_cast<std::size_t>(n), p.m, p.tol, s.run);
  }
  if (!s.run.empty()) fn(static_cast<const CWorldPoint*>(s.run.data()), s.run.size());
}
template <class Fn>
void ForEachRun(const CPointEntity&, const COutlineParams&, Fn&&) {}

template <class Fn>
void ForEachGrip(const CLine& r, Fn&& fn) {
  fn(r.x1, r.y1);
  fn(r.x2, r.y2);
}
template <class Fn>
void ForEachGrip(const CPolyLine& r, Fn&& fn) {
  for (std::int32_t j = 0, n = VertexCount(r); j < n; ++j) fn(r.vx[j], r.vy[j]);
}
template <class Fn>
void ForEachGrip(const CPolyline2D& r, Fn&& fn) {
  ForEachGrip(static_cast<const CPolyLine&>(r), fn);
}
// An arc's two ends, as its markers.
template <class Fn>
void ForEachGrip(const CArc& r, Fn&& fn) {
  const double ts = ArcRadians(r.startAngle), te = ArcRadians(r.endAngle);
  fn(r.cx + r.radius * std::cos(ts), r.cy + r.radius * std::sin(ts));
  fn(r.cx + r.radius * std::cos(te), r.cy + r.radius * std::sin(te));
}
// The centre, then the points left of, above, right of and below it.
template <class Fn>
void ForEachGrip(const CCircle& r, Fn&& fn) {
  fn(r.cx, r.cy);
  fn(r.cx - r.radius, r.cy);
  fn(r.cx, r.cy + r.radius);
  fn(r.cx + r.radius, r.cy);
  fn(r.cx, r.cy - r.radius);
}
template <class Fn>
void ForEachGrip(const CSpline& r, Fn&& fn) {
  outline_detail::SplineGrips(r, fn);
}
// The centre, then the axis ends counter-clockwise from the major one.
template <class Fn>
void ForEachGrip(const CEllipse& r, Fn&& fn) {
  const double nx = -r.majorY * r.ratio, ny = r.majorX * r.ratio;
  fn(r.cx, r.cy);
  fn(r.cx + r.majorX, r.cy + r.majorY);
  fn(r.cx + nx, r.cy + ny);
  fn(r.cx - r.majorX, r.cy - r.majorY);
  fn(r.cx - nx, r.cy - ny);
}
template <class Fn>
void ForEachGrip(const CPointEntity& r, Fn&& fn) {
  fn(r.x, r.y);
}

}  // namespace view_detail

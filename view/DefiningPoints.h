#pragma once
// Every entity of every kind, and the defining points of each, in drawing units. The
// measure tool snaps to these points, and the properties, the layer list and the
// reload's overlap test walk the entities through the same visitor. Records are
// visited in the paint's order: lines, polylines, arcs, circles, splines, then
// ellipses, old-style polylines, points, references, texts, hatches, solids and leaders.
// Every record is visited, those inside block definitions and in paper space too (their
// `space` says so).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "drawing/Dxf.h"
#include "view/ViewRecords.h"
#include "view/blocks/ReferencePicks.h"

namespace view_detail {

enum class EntityKind : std::uint8_t {
  Line,
  PolyLine,
  Arc,
  Circle,
  Spline,
  Ellipse,
  Polyline2D,
  Point,
  Insert,
  Text,
  Hatch,
  Solid,
  Leader,
};

// fn(kind, index, record) for every valid record of every kind. A further kind's table
// counts only when it exists.
template <typename Drawing, typename Fn>
void ForEachEntity(Drawing& d, Fn&& fn) {
  for (std::int32_t i = 0, n = Count(d.lines, d.lineCount); i < n; ++i)
    fn(EntityKind::Line, i, d.lines[i]);
  for (std::int32_t i = 0, n = Count(d.polylines, d.polylineCount); i < n; ++i)
    fn(EntityKind::PolyLine, i, d.polylines[i]);
  for (std::int32_t i = 0, n = Count(d.arcs, d.arcCount); i < n; ++i)
    fn(EntityKind::Arc, i, d.arcs[i]);
  for (std::int32_t i = 0, n = Count(d.circles, d.circleCount); i < n; ++i)
    fn(EntityKind::Circle, i, d.circles[i]);
  for (std::int32_t i = 0, n = Count(d.splines, d.splineCount); i < n; ++i)
    fn(EntityKind::Spline, i, d.splines[i]);
  for (std::int32_t i = 0, n = Count(d.ellipses, d.ellipseCount); i < n; ++i)
    fn(EntityKind::Ellipse, i, d.ellipses[i]);
  for (std::int32_t i = 0, n = Count(d.polylines2d, d.polyline2dCount); i < n; ++i)
    fn(EntityKind::Polyline2D, i, d.polylines2d[i]);
  for (std::int32_t i = 0, n = Count(d.points, d.pointCount); i < n; ++i)
    fn(EntityKind::Point, i, d.points[i]);
  for (std::int32_t i = 0, n = Count(d.inserts, d.insertCount); i < n; ++i)
    fn(EntityKind::Insert, i, d.inserts[i]);
  for (std::int32_t i = 0, n = Count(d.texts, d.textCount); i < n; ++i)
    fn(EntityKind::Text, i, d.texts[i]);
  for (std::int32_t i = 0, n = Count(d.hatches, d.hatchCount); i < n; ++i)
    fn(EntityKind::Hatch, i, d.hatches[i]);
  for (std::int32_t i = 0, n = Count(d.solids, d.solidCount); i < n; ++i)
    fn(EntityKind::Solid, i, d.solids[i]);
  for (std::int32_t i = 0, n = Count(d.leaders, d.leaderCount); i < n; ++i)
    fn(EntityKind::Leader, i, d.leaders[i]);
}

// The spline's control definition, or null when the drawing keeps none for it.
inline const CSplineControl* SplineControlOf(const CDxf& d, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= d.splineControls.size()) return nullptr;
  return &d.splineControls[static_cast<std::size_t>(index)];
}

// fn(x, y) for each defining point of a record: the end points of lines and arcs and
// the arc's centre, the vertices of polylines, the centre and four quadrant points of a
// circle, the fit points of a spline (its control points when it has no fit points),
// the centre, axis ends (or arc ends) of an ellipse, and a point itself.
template <typename Fn>
void ForEachDefiningPoint(const CDxf&, std::int32_t, const CLine& r, Fn&& fn) {
  fn(r.x1, r.y1);
  fn(r.x2, r.y2);
}
template <typename Fn>
void ForEachDefiningPoint(const CDxf&, std::int32_t, const CPolyLine& r, Fn&& fn) {
  for (std::int32_t j = 0, n = VertexCount(r); j < n; ++j) fn(r.vx[j], r.vy[j]);
}
template <typename Fn>
void ForEachDefiningPoint(const CDxf&, std::int32_t, const CArc& r, Fn&& fn) {
  const double ts = ArcRadians(r.startAngle), te = ArcRadians(r.endAngle);
  fn(r.cx + r.radius * std::cos(ts), r.cy + r.radius * std::sin(ts));
  fn(r.cx + r.radius * std::cos(te), r.cy + r.radius * std::sin(te));
  fn(r.cx, r.cy);
}
template <typename Fn>
void ForEachDefiningPoint(const CDxf&, std::int32_t, const CCircle& r, Fn&& fn) {
  fn(r.cx, r.cy);
  fn(r.cx - r.radius, r.cy);
  fn(r.cx, r.cy + r.radius);
  fn(r.cx + r.radius, r.cy);
  fn(r.cx, r.cy - r.radius);
}
template <typename Fn>
void ForEachDefiningPoint(const CDxf& d, std::int32_t index, const CSpline& r, Fn&& fn) {
  const std::int32_t n = FitCount(r);
  for (std::int32_t j = 0; j < n; ++j) fn(r.fitX[j], r.fitY[j]);
  if (n > 0) return;
  if (const CSplineControl* c = SplineControlOf(d, index)) {
    const std::size_t m = std::min(c->ctrlX.size(), c->ctrlY.size());
    for (std::size_t j = 0; j < m; ++j) fn(c->ctrlX[j], c->ctrlY[j]);
  }
}
template <typename Fn>
void ForEachDefiningPoint(const CDxf&, std::int32_t, const CEllipse& r, Fn&& fn) {
  const double mx = r.majorX, my = r.majorY;
  // The minor axis: the major turned a quarter counter-clockwise, scaled by the ratio.
  const double nx = -my * r.ratio, ny = mx * r.ratio;
  fn(r.cx, r.cy);
  constexpr double kTwoPi = 6.283185307179586;
  const double sweep = r.endParam - r.startParam;
  const bool whole = !(std::fabs(sweep) > 1e-12) || std::fabs(std::fabs(sweep) - kTwoPi) < 1e-9;
  if (whole) {
    fn(r.cx + mx, r.cy + my);
    fn(r.cx + nx, r.cy + ny);
    fn(r.cx - mx, r.cy - my);
    fn(r.cx - nx, r.cy - ny);
  } else {
    for (double t : {r.startParam, r.endParam})
      fn(r.cx + mx * std::cos(t) + nx * std::sin(t), r.cy + my * std::cos(t) + ny * std::sin(t));
  }
}
template <typename Fn>
void ForEachDefiningPoint(const CDxf&, std::int32_t, const CPointEntity& r, Fn&& fn) {
  fn(r.x, r.y);
}
// A reference of theDrawing: its insertion point (a dimension: its definition point and
// text middle), then the grips of the entities it draws, where they are drawn.
template <typename Fn>
void ForEachDefiningPoint(const CDxf& d, std::int32_t, const CInsert& r, Fn&& fn) {
  if (&d != &theDrawing) {
    ForEachGrip(r, fn);
    return;
  }
  static const std::vector<char> kNoneHidden;
  ForEachReferencePick(ReferencePlanOf(d), r, kNoneHidden, fn);
}
// Texts, hatches, solids and leaders: their grips.
template <typename R, typename Fn>
void ForEachDefiningPoint(const CDxf&, std::int32_t, const R& r, Fn&& fn) {
  ForEachGrip(r, fn);
}

}  // namespace view_detail

#pragma once
// Splines: through their fit points (the classic interpolation), or, with fewer than two
// fit points, as the NURBS curve of their control points.
#include <algorithm>
#include <cstdint>

#include "drawing/Dxf.h"
#include "geometry/SplineCurve.h"
#include "geometry/curves/Flatten.h"
#include "view/ViewRecords.h"
#include "view/emit/Context.h"

namespace view_detail {

// The curve of a spline's control definition (its control polygon when the definition
// cannot be drawn as a NURBS), with a marker on every control point.
template <class Sink>
[[gnu::noinline]] void EmitControlSpline(const CSplineControl& c, const CPaintContext& ctx,
                                         Sink& sink) {
  const CViewMapping& map = ctx.map;
  const std::int32_t n = ControlPointCount(c);
  CCurveScratch& scratch = ctx.Curves();
  scratch.xs.resize(static_cast<std::size_t>(n));
  scratch.ys.resize(static_cast<std::size_t>(n));
  for (std::int32_t j = 0; j < n; ++j) {
    scratch.xs[j] = 100.0 * c.ctrlX[j];
    scratch.ys[j] = 100.0 * c.ctrlY[j];
    sink.Marker(map.P(c.ctrlX[j], c.ctrlY[j]));
  }
  CNurbsInput in;
  in.degree = c.degree;
  in.knots = c.knots.empty() ? nullptr : c.knots.data();
  in.knotCount = static_cast<std::int32_t>(std::min<std::size_t>(c.knots.size(), 0x7FFFFFFF));
  in.weights = c.weights.empty() ? nullptr : c.weights.data();
  // Weights that do not pair up with the points cannot be trusted: the control polygon.
  if (!c.weights.empty() && c.weights.size() != static_cast<std::size_t>(n)) {
    in.weights = nullptr;
    in.degree = 0;
  }
  in.x = scratch.xs.data();
  in.y = scratch.ys.data();
  in.pointCount = n;
  in.closed = (c.flags & 1) != 0;
  scratch.points.clear();
  // The curve (and its fallback polygon) lies in its control points' box: wholly
  // outside the image it draws nothing there, so it is left out.
  double x0 = 0, x1 = -1, y0 = 0, y1 = -1;
  if (n > 0) {
    const auto [xlo, xhi] = std::minmax_element(scratch.xs.begin(), scratch.xs.end());
    const auto [ylo, yhi] = std::minmax_element(scratch.ys.begin(), scratch.ys.end());
    x0 = *xlo, x1 = *xhi, y0 = *ylo, y1 = *yhi;
  }
  if (ctx.OutsideImage(x0, y0, x1, y1)) return;
  FlattenNurbs(in, ctx.Tolerance(), scratch.points);
  DrawRun(map, scratch.points, sink);
}

template <class Sink>
void Emit(const CSpline& r, const CPaintContext& ctx, Sink& sink) {
  if (const CSplineControl* c = DrawnControl(r)) {
    EmitControlSpline(*c, ctx, sink);
    return;
  }
  const CViewMapping& map = ctx.map;
  float xs[CSpline::kMaxFitPoints];
  float ys[CSpline::kMaxFitPoints];
  const std::int32_t n = FitCount(r);
  for (std::int32_t k = 0; k < n; ++k) {
    xs[k] = ToFloat(r.fitX[k] * 100.0);
    ys[k] = ToFloat(r.fitY[k] * 100.0);
    // The fit point's marker, from the record's double, not from the float copy.
    sink.Marker(map.P(r.fitX[k], r.fitY[k]));
  }
  CSplineCurve curve(xs, ys, n);
  curve.ComputeTangents();
  std::int32_t count = 0;
  SplinePoint* const buffer = ctx.splineBuffer;
  // Sampled finely enough that no step spans more than 8 pixels; from a scale of 25 on
  // these are exactly the curve's classic points.
  curve.GeneratePointsForScale(buffer, &count, ctx.splineBufferPoints, map.scale);
  count = std::clamp(count, 0, ctx.splineBufferPoints);
  if (count == 0) return;  // no curve, and no point to move to
  sink.MoveTo(map.X(buffer[0].x), map.Y(buffer[0].y));
  for (std::int32_t k = 1; k < count; ++k) sink.LineTo(map.X(buffer[k].x), map.Y(buffer[k].y));
}

}  // namespace view_detail

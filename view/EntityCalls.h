#pragma once
// What each entity draws, in client pixels: its calls and its marker centres, for any
// sink. The paint's driver selects the entity's pen and hands its calls to a sink: the
// drawing context itself for a plain paint, or a kept scene for a retained one, so the
// calls are the same whichever path draws them.
//
// A sink has:
//   void MoveTo(std::int32_t x, std::int32_t y);
//   void LineTo(std::int32_t x, std::int32_t y);
//   void Arc(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
//            std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4);
//   void Marker(CPoint centre);  // drawn after every entity, in the order offered
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "drawing/Dxf.h"
#include "geometry/SplineCurve.h"
#include "view/ViewMapping.h"
#include "view/ViewRecords.h"

namespace view_detail {

// What the emitters need besides the record: the mapping and the scratch room that the
// paint keeps from paint to paint.
struct CPaintContext {
  CViewMapping map;
  SplinePoint* splineBuffer = nullptr;  // kSplineBufferPoints points
  std::int32_t splineBufferPoints = 0;
};

// A hundredths value stored as the curve code's float. Beyond the float range the
// conversion is not defined, so those values become the infinities IEEE rounding gives.
inline float ToFloat(double v) {
  if (v > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
  if (v < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(v);
}

template <class Sink>
void Emit(const CLine& r, const CPaintContext& ctx, Sink& sink) {
  const CPoint a = ctx.map.P(r.x1, r.y1), b = ctx.map.P(r.x2, r.y2);
  sink.MoveTo(a.x, a.y);
  sink.LineTo(b.x, b.y);
  sink.Marker(a);
  sink.Marker(b);
}

template <class Sink>
void Emit(const CPolyLine& r, const CPaintContext& ctx, Sink& sink) {
  const std::int32_t n = VertexCount(r);
  if (n == 0) return;  // no vertex to start from
  const CPoint first = ctx.map.P(r.vx[0], r.vy[0]);
  sink.MoveTo(first.x, first.y);
  sink.Marker(first);
  for (std::int32_t j = 1; j < n; ++j) {
    const CPoint p = ctx.map.P(r.vx[j], r.vy[j]);
    sink.LineTo(p.x, p.y);
    sink.Marker(p);
  }
  if (r.flags == 1) sink.LineTo(first.x, first.y);
}

template <class Sink>
void Emit(const CArc& r, const CPaintContext& ctx, Sink& sink) {
  const CViewMapping& map = ctx.map;
  const double cxh = r.cx * 100.0, cyh = r.cy * 100.0, rh = r.radius * 100.0;
  // An arc's start or end point: hundredths in double, truncated once, then mapped.
  auto arcPoint = [&](double theta) {
    return CPoint(map.X(Trunc(std::cos(theta) * rh + cxh)),
                  map.Y(Trunc(std::sin(theta) * rh + cyh)));
  };
  const CPoint s = arcPoint(ArcRadians(r.startAngle));
  const CPoint e = arcPoint(ArcRadians(r.endAngle));
  sink.Arc(map.X(Trunc(cxh - rh)), map.Y(Trunc(cyh - rh)), map.X(Trunc(cxh + rh)),
           map.Y(Trunc(cyh + rh)), s.x, s.y, e.x, e.y);
  sink.Marker(s);
  sink.Marker(e);
}

template <class Sink>
void Emit(const CCircle& r, const CPaintContext& ctx, Sink& sink) {
  const CViewMapping& map = ctx.map;
  const double cxh = r.cx * 100.0, cyh = r.cy * 100.0, rh = r.radius * 100.0;
  const std::int32_t x1 = map.X(cxh - rh), y1 = map.Y(cyh - rh);
  const std::int32_t x2 = map.X(cxh + rh), y2 = map.Y(cyh + rh);
  sink.Arc(x1, y1, x2, y2, x1, y1, x1, y1);
  // Centre, then the points left, above, right and below it.
  const std::int32_t cx = map.X(cxh), cy = map.Y(cyh);
  sink.Marker(CPoint(cx, cy));
  sink.Marker(CPoint(x1, cy));
  sink.Marker(CPoint(cx, y2));
  sink.Marker(CPoint(x2, cy));
  sink.Marker(CPoint(cx, y1));
}

template <class Sink>
void Emit(const CSpline& r, const CPaintContext& ctx, Sink& sink) {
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
  curve.GeneratePoints(buffer, &count, ctx.splineBufferPoints);
  count = std::clamp(count, 0, ctx.splineBufferPoints);
  if (count == 0) return;  // no curve, and no point to move to
  sink.MoveTo(map.X(buffer[0].x), map.Y(buffer[0].y));
  for (std::int32_t k = 1; k < count; ++k) sink.LineTo(map.X(buffer[k].x), map.Y(buffer[k].y));
}

}  // namespace view_detail

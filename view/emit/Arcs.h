#pragma once
// Arcs, circles and ellipses.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "drawing/Dxf.h"
#include "geometry/curves/Flatten.h"
#include "view/ViewRecords.h"
#include "view/emit/Context.h"

namespace view_detail {

template <class Sink>
void Emit(const CArc& r, const CPaintContext& ctx, Sink& sink) {
  const CViewMapping& map = ctx.map;
  const double cxh = r.cx * 100.0, cyh = r.cy * 100.0, rh = r.radius * 100.0;
  // An arc's start or end point: hundredths in double (truncated once while a hundredth
  // is at most a pixel), then mapped.
  auto arcPoint = [&](double theta) {
    return CPoint(map.X(map.Hv(std::cos(theta) * rh + cxh)),
                  map.Y(map.Hv(std::sin(theta) * rh + cyh)));
  };
  const CPoint s = arcPoint(ArcRadians(r.startAngle));
  const CPoint e = arcPoint(ArcRadians(r.endAngle));
  sink.Arc(map.X(map.Hv(cxh - rh)), map.Y(map.Hv(cyh - rh)), map.X(map.Hv(cxh + rh)),
           map.Y(map.Hv(cyh + rh)), s.x, s.y, e.x, e.y);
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

// An ellipse or elliptic arc as a run of lines (chord error under half a pixel), with
// markers on its centre and its four axis ends. One that crosses the image's edge is cut
// only where it can show (the same points, in several runs).
template <class Sink>
void Emit(const CEllipse& r, const CPaintContext& ctx, Sink& sink) {
  const CViewMapping& map = ctx.map;
  const CEllipseGrips g = EllipseGrips(r);
  CCurveScratch& scratch = ctx.Curves();
  scratch.points.clear();
  // An ellipse wholly outside the image draws nothing there: its run is left out.
  const double ex = std::fabs(g.x[1] - g.x[0]) + std::fabs(g.x[2] - g.x[0]);
  const double ey = std::fabs(g.y[1] - g.y[0]) + std::fabs(g.y[2] - g.y[0]);
  const double pad = 1e-9 * (ex + ey) + 1e-6;
  if (ctx.OutsideImage(g.x[0] - ex - pad, g.y[0] - ey - pad, g.x[0] + ex + pad,
                       g.y[0] + ey + pad)) {
    for (int k = 0; k < 5; ++k) sink.Marker(map.PH(g.x[k], g.y[k]));
    return;
  }
  const CWorldPoint c{g.x[0], g.y[0]}, m{100.0 * r.majorX, 100.0 * r.majorY};
  CWorldBox window{0, 0, 0, 0};
  if (ctx.VisibleBox(&window) && !(g.x[0] - ex >= window.x0 && g.x[0] + ex <= window.x1 &&
                                   g.y[0] - ey >= window.y0 && g.y[0] + ey <= window.y1)) {
    thread_local std::vector<std::size_t> ends;
    ends.clear();
    FlattenEllipseWithin(c, m, r.ratio, r.startParam, r.endParam, ctx.Tolerance(), window,
                         scratch.points, ends);
    std::size_t from = 0;
    for (const std::size_t end : ends) {
      CPoint at = map.PH(scratch.points[from].x, scratch.points[from].y);
      sink.MoveTo(at.x, at.y);
      LineThrough(map, scratch.points.data() + from + 1, end - from - 1, at, sink);
      from = end;
    }
  } else {
    FlattenEllipse(c, m, r.ratio, r.startParam, r.endParam, ctx.Tolerance(), scratch.points);
    DrawRun(map, scratch.points, sink);
  }
  for (int k = 0; k < 5; ++k) sink.Marker(map.PH(g.x[k], g.y[k]));
}

}  // namespace view_detail

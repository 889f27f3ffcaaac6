#pragma once
// Lines and polylines (lightweight and old-style), straight or with bulge arcs.
#include <cmath>
#include <cstdint>

#include "drawing/Dxf.h"
#include "geometry/curves/Flatten.h"
#include "view/ViewRecords.h"
#include "view/emit/Context.h"

namespace view_detail {

template <class Sink>
void Emit(const CLine& r, const CPaintContext& ctx, Sink& sink) {
  const CPoint a = ctx.map.P(r.x1, r.y1), b = ctx.map.P(r.x2, r.y2);
  sink.MoveTo(a.x, a.y);
  sink.LineTo(b.x, b.y);
  sink.Marker(a);
  sink.Marker(b);
}

// A straight outline: a move to the first vertex and lines through the rest.
template <bool kFine, class Sink>
void StraightOutline(const CPolyLine& r, std::int32_t n, bool closed, const CViewMapping& map,
                     Sink& sink, bool restart = false) {
  const CPoint first = map.PAs<kFine>(r.vx[0], r.vy[0]);
  sink.MoveTo(first.x, first.y);
  sink.Marker(first);
  for (std::int32_t j = 1; j < n; ++j) {
    const CPoint p = map.PAs<kFine>(r.vx[j], r.vy[j]);
    sink.LineTo(p.x, p.y);
    if (restart) sink.MoveTo(p.x, p.y);
    sink.Marker(p);
  }
  if (closed) sink.LineTo(first.x, first.y);
}

// Whether the circle through a bulge arc lies wholly outside the image: then the
// arc's chords draw nothing there, and neither does the straight line between its ends
// (a chord of the same circle), which stands in for them.
inline bool ArcOutsideImage(CWorldPoint p0, CWorldPoint p1, double b, const CPaintContext& ctx) {
  if (ctx.clientW <= 0) return false;
  const double dx = p1.x - p0.x, dy = p1.y - p0.y;
  const double chord = std::hypot(dx, dy);
  const double k = (1.0 - b * b) / (4.0 * b);
  const double cx = 0.5 * (p0.x + p1.x) - k * dy, cy = 0.5 * (p0.y + p1.y) + k * dx;
  // The radius, with room for the rounding of the flattened points.
  const double r = chord * (1.0 + b * b) / (4.0 * std::fabs(b)) * (1.0 + 1e-9) + 1e-6;
  return ctx.OutsideImage(cx - r, cy - r, cx + r, cy + r);
}

// An outline with bulges. Each vertex lands on the pixel of the straight outline; a
// segment with a bulge runs through the arc's points (chord error under half a pixel)
// to its end vertex. Markers sit on the vertices only.
template <class Sink>
[[gnu::noinline]] void BulgedOutline(const CPolyLine& r, std::int32_t n, const CBulges* bulges,
                                     bool closed, const CPaintContext& ctx, Sink& sink) {
  const CViewMapping& map = ctx.map;
  CCurveScratch& scratch = ctx.Curves();
  const double tol = ctx.Tolerance();
  const CWorldPoint start{100.0 * r.vx[0], 100.0 * r.vy[0]};
  const CPoint first = map.PH(start.x, start.y);
  sink.MoveTo(first.x, first.y);
  sink.Marker(first);
  CPoint at = first;
  CWorldPoint from = start;
  // The segment from vertex j to `to` (pixel q): the arc's inner points, then the vertex.
  auto segment = [&](std::int32_t j, CWorldPoint to, CPoint q) {
    const double b = BulgeAt(bulges, j);
    if (b != 0.0 && std::isfinite(b) && !ArcOutsideImage(from, to, b, ctx)) {
      scratch.points.clear();
      FlattenBulge(from, to, b, tol, scratch.points);
      // The last point is the end vertex itself, drawn below on its straight pixel.
      if (scratch.points.size() > 1)
        LineThrough(map, scratch.points.data(), scratch.points.size() - 1, at, sink);
    }
    sink.LineTo(q.x, q.y);
    if (ctx.restartAtVertices) sink.MoveTo(q.x, q.y);
    at = q;
    from = to;
  };
  for (std::int32_t j = 1; j < n; ++j) {
    const CWorldPoint v{100.0 * r.vx[j], 100.0 * r.vy[j]};
    const CPoint p = map.PH(v.x, v.y);
    segment(j - 1, v, p);
    sink.Marker(p);
  }
  if (closed) segment(n - 1, start, first);
}

// A polyline's outline, with its markers on the vertices.
template <class Sink>
void EmitOutline(const CPolyLine& r, const CBulges* bulges, bool closed, const CPaintContext& ctx,
                 Sink& sink) {
  const std::int32_t n = VertexCount(r);
  if (n == 0) return;  // no vertex to start from
  if (bulges != nullptr)
    BulgedOutline(r, n, bulges, closed, ctx, sink);
  else if (ctx.map.Fine())
    StraightOutline<true>(r, n, closed, ctx.map, sink, ctx.restartAtVertices);
  else
    StraightOutline<false>(r, n, closed, ctx.map, sink, ctx.restartAtVertices);
}

// A lightweight polyline closes only with flags 1, as it always has.
// As drawn it closes with bit 1, as CAD programs read it (129: closed, its pattern
// running on across the vertices).
template <class Sink>
void Emit(const CPolyLine& r, const CPaintContext& ctx, Sink& sink) {
  EmitOutline(r, BulgesOf(r), ctx.drawn != nullptr ? (r.flags & 1) != 0 : r.flags == 1, ctx, sink);
}

// An old-style polyline closes with bit 1 of its flags, as CAD programs read it.
template <class Sink>
void Emit(const CPolyline2D& r, const CPaintContext& ctx, Sink& sink) {
  EmitOutline(r, BulgesOf(r), (r.flags & 1) != 0, ctx, sink);
}

}  // namespace view_detail

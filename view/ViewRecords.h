#pragma once
// What the paint, the fit and the pick tests share inside the view: the tables as the
// view walks them, in the view's order, and the client size as they take it.
#include <algorithm>
#include <cstdint>

#include "drawing/Dxf.h"
#include "framework/Types.h"
#include "view/ViewMapping.h"

namespace view_detail {

// The tables as the view walks them: a count without a table (never left by a load)
// reads as an empty table rather than a null dereference.
template <typename T>
inline std::int32_t Count(const T* table, std::int32_t count) {
  return table != nullptr && count > 0 ? count : 0;
}

inline std::int32_t VertexCount(const CPolyLine& p) {
  return std::clamp(p.vertexCount, 0, CPolyLine::kMaxVertices);
}

inline std::int32_t FitCount(const CSpline& s) {
  return std::clamp(s.fitCount, 0, CSpline::kMaxFitPoints);
}

// Polylines and splines are large records (16 KB and 2 KB) whose counts, points, layer
// and flags lie on different pages; the walks ask for the next ones ahead of time.
inline void PrefetchRecord(const CPolyLine& r) {
  __builtin_prefetch(&r.vertexCount);
  __builtin_prefetch(&r.vy[0]);
  __builtin_prefetch(&r.layer);
  __builtin_prefetch(&r.hover);
}
inline void PrefetchRecord(const CSpline& r) {
  __builtin_prefetch(&r.layer);
  __builtin_prefetch(&r.fitX[0]);
  __builtin_prefetch(&r.fitY[0]);
  __builtin_prefetch(&r.hover);
}

// Visits every valid record of every kind in the view's order: lines, polylines, arcs,
// circles, splines.
template <typename Fn>
void ForEachRecord(Fn&& fn) {
  CDxf& d = theDrawing;
  for (std::int32_t i = 0, n = Count(d.lines, d.lineCount); i < n; ++i) fn(d.lines[i]);
  for (std::int32_t i = 0, n = Count(d.polylines, d.polylineCount); i < n; ++i) {
    if (i + 2 < n) PrefetchRecord(d.polylines[i + 2]);
    fn(d.polylines[i]);
  }
  for (std::int32_t i = 0, n = Count(d.arcs, d.arcCount); i < n; ++i) fn(d.arcs[i]);
  for (std::int32_t i = 0, n = Count(d.circles, d.circleCount); i < n; ++i) fn(d.circles[i]);
  for (std::int32_t i = 0, n = Count(d.splines, d.splineCount); i < n; ++i) {
    if (i + 2 < n) PrefetchRecord(d.splines[i + 2]);
    fn(d.splines[i]);
  }
}

// Client size as the paint and the fit take it.
struct ClientSize {
  std::int32_t w;
  std::int32_t h;
};
inline ClientSize TakeClientSize(const CRect& rc) {
  return ClientSize{ClientExtent(rc.right, rc.left), ClientExtent(rc.bottom, rc.top)};
}

}  // namespace view_detail

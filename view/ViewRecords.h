#pragma once
// What the paint, the fit and the pick tests share inside the view: the tables as the
// view walks them, in the view's order, and the client size as they take it.
#include <algorithm>
#include <cstdint>
#include <functional>

#include "drawing/Dxf.h"
#include "framework/Types.h"
#include "view/PaintOptions.h"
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

// Visits every valid record of every kind of drawing d (const or not) in the view's
// order: lines, polylines, arcs, circles, splines, then the further kinds: ellipses,
// old-style polylines, points, references, texts, hatches, solids, leaders.
template <typename D, typename Fn>
void ForEachRecordOf(D& d, Fn&& fn) {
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
  for (std::int32_t i = 0, n = Count(d.ellipses, d.ellipseCount); i < n; ++i) fn(d.ellipses[i]);
  for (std::int32_t i = 0, n = Count(d.polylines2d, d.polyline2dCount); i < n; ++i) {
    if (i + 2 < n) PrefetchRecord(d.polylines2d[i + 2]);
    fn(d.polylines2d[i]);
  }
  for (std::int32_t i = 0, n = Count(d.points, d.pointCount); i < n; ++i) fn(d.points[i]);
  for (std::int32_t i = 0, n = Count(d.inserts, d.insertCount); i < n; ++i) fn(d.inserts[i]);
  for (std::int32_t i = 0, n = Count(d.texts, d.textCount); i < n; ++i) fn(d.texts[i]);
  for (std::int32_t i = 0, n = Count(d.hatches, d.hatchCount); i < n; ++i) fn(d.hatches[i]);
  for (std::int32_t i = 0, n = Count(d.solids, d.solidCount); i < n; ++i) fn(d.solids[i]);
  for (std::int32_t i = 0, n = Count(d.leaders, d.leaderCount); i < n; ++i) fn(d.leaders[i]);
}

// The same walk over theDrawing.
template <typename Fn>
void ForEachRecord(Fn&& fn) {
  ForEachRecordOf(theDrawing, fn);
}

// A record the view does not show at the top level: one inside a block definition or
// in paper space (drawn, if at all, through references), or one whose layer the view
// hides. The paint draws nothing of it, the pick tests never find it, the fit leaves it
// out.
template <typename R>
inline bool IsHiddenRecord(const CViewMapping& map, const R& r) {
  return r.space != 0 || (map.hidden != nullptr && map.hidden->IsHidden(r.layer));
}

// An entity drawn in white over its layer's pen: hovered or selected (the value 1).
template <typename R>
inline bool IsDrawnWhite(const R& r) {
  return r.hover == 1 || r.selected == 1;
}

// Whether the paint keeps an entity's marker centres under the user's marker choice.
template <typename R>
inline bool KeepsMarkers(MarkerMode mode, const R& r) {
  return mode == MarkerMode::All || (mode == MarkerMode::Selected && IsDrawnWhite(r));
}

// What lives beside the tables, found from a record of theDrawing's table (a record
// outside the table, or a table without its side entries, has none).
template <typename T>
inline std::int64_t IndexInTable(const T& r, const T* table, std::int32_t count) {
  const std::less<const T*> before;
  if (table == nullptr || count <= 0 || before(&r, table) || !before(&r, table + count)) return -1;
  return &r - table;
}

template <typename T>
inline const CBulges* BulgesIn(const T& r, const T* table, std::int32_t count,
                               const std::vector<CBulges>& side) {
  if (side.empty()) return nullptr;  // every polyline straight: the usual case
  const std::int64_t i = IndexInTable(r, table, count);
  if (i < 0 || i >= static_cast<std::int64_t>(side.size()) || side[i].empty()) return nullptr;
  return &side[i];
}

// The bulges of a polyline, or null when every segment is straight.
inline const CBulges* BulgesOf(const CPolyLine& r) {
  const CDxf& d = theDrawing;
  return BulgesIn(r, static_cast<const CPolyLine*>(d.polylines), d.polylineCount, d.polylineBulges);
}
inline const CBulges* BulgesOf(const CPolyline2D& r) {
  const CDxf& d = theDrawing;
  return BulgesIn(r, static_cast<const CPolyline2D*>(d.polylines2d), d.polyline2dCount,
                  d.polyline2dBulges);
}

// Segment j's bulge (from vertex j to the next); 0 past the end of the list.
inline double BulgeAt(const CBulges* b, std::int32_t j) {
  return b != nullptr && j >= 0 && static_cast<std::size_t>(j) < b->size() ? (*b)[j] : 0.0;
}

// The control points a spline's definition gives (as many as have both coordinates).
inline std::int32_t ControlPointCount(const CSplineControl& c) {
  const std::size_t n = std::min(c.ctrlX.size(), c.ctrlY.size());
  return static_cast<std::int32_t>(std::min<std::size_t>(n, 0x7FFFFFFF));
}

// The control definition of a spline that is drawn from it: one with fewer than two fit
// points (fit points win), or one the reading marked as drawn over its fit points, with
// at least one control point. Null for every other spline.
inline const CSplineControl* DrawnControl(const CSpline& r) {
  const CDxf& d = theDrawing;
  if (d.splineControls.empty()) return nullptr;
  const std::int64_t i = IndexInTable(r, static_cast<const CSpline*>(d.splines), d.splineCount);
  if (i < 0 || i >= static_cast<std::int64_t>(d.splineControls.size())) return nullptr;
  const CSplineControl& c = d.splineControls[i];
  if (FitCount(r) >= 2 && !c.overFit) return nullptr;
  return ControlPointCount(c) > 0 ? &c : nullptr;
}

// An ellipse's five grips in hundredths, in marker and pick order: the centre, then the
// axis ends counter-clockwise from the major one (major, minor, -major, -minor). The
// minor axis is the major one turned a quarter counter-clockwise, times the ratio.
struct CEllipseGrips {
  double x[5];
  double y[5];
};
inline CEllipseGrips EllipseGrips(const CEllipse& e) {
  const double cx = 100.0 * e.cx, cy = 100.0 * e.cy;
  const double mx = 100.0 * e.majorX, my = 100.0 * e.majorY;
  const double nx = -my * e.ratio, ny = mx * e.ratio;
  return CEllipseGrips{{cx, cx + mx, cx + nx, cx - mx, cx - nx},
                       {cy, cy + my, cy + ny, cy - my, cy - ny}};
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

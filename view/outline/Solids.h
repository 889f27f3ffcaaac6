#pragma once
// Solids and traces as runs: the outline 1-2-4-3-1 of the corners as the file gives
// them (10, 11, 12, 13), or the triangle 1-2-3-1 when the fourth corner is the third or
// was not written. Mirrored in x when the extrusion points down.
#include <cmath>
#include <cstddef>
#include <vector>

#include "view/outline/FiniteRun.h"
#include "view/outline/Outline.h"

namespace view_detail {

// The corners of the outline in drawing order, mirrored with the record; the count (4
// for a triangle, 5 for a quadrilateral), the first repeated at the end.
inline std::size_t SolidOutline(const CSolid& r, CWorldPoint out[5]) {
  const double sx = r.extrusionZ < 0.0 ? -1.0 : 1.0;
  const bool triangle = !r.hasFourth || (r.x[3] == r.x[2] && r.y[3] == r.y[2]);
  const int order[5] = {0, 1, 3, 2, 0};
  const int tri[4] = {0, 1, 2, 0};
  const std::size_t n = triangle ? 4 : 5;
  for (std::size_t i = 0; i < n; ++i) {
    const int k = triangle ? tri[i] : order[i];
    out[i] = {sx * r.x[k], r.y[k]};
  }
  return n;
}

template <class Fn>
void ForEachRun(const CSolid& r, const COutlineParams& p, Fn&& fn) {
  CWorldPoint pts[5];
  const std::size_t n = SolidOutline(r, pts);
  for (std::size_t i = 0; i < n; ++i) pts[i] = p.m.Map(pts[i]);
  thread_local std::vector<CWorldPoint> room;
  HandFinite(pts, n, room, fn);
}

// The corners in file order (the fourth when it was written).
template <class Fn>
void ForEachGrip(const CSolid& r, Fn&& fn) {
  const double sx = r.extrusionZ < 0.0 ? -1.0 : 1.0;
  const int n = r.hasFourth ? 4 : 3;
  for (int i = 0; i < n; ++i) fn(sx * r.x[i], r.y[i]);
}

}  // namespace view_detail

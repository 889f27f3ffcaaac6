#pragma once
// Solids and traces as runs: the outline 1-2-4-3-1 of the corners as the file gives
// them (10, 11, 12, 13), or the triangle 1-2-3-1 when the fourth corner is the third or
// was not written. Mirrored in x when the extrusion points down.
// Faces (3DFACE, a mesh's faces): the edges 1-2-3-4-1 in world x and y, without the
// hidden ones; edges of no length are passed over, the rest joined where they meet.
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

// A face's runs, unmapped: each of 2 to 5 points.
template <class Fn>
void FaceRuns(const CSolid& r, Fn&& fn) {
  auto hidden = [&](int k) { return (r.hidden >> k & 1u) != 0; };
  // Begin after a hidden edge, so a run does not break at the first corner for nothing.
  int start = 0;
  for (int k = 0; k < 4; ++k)
    if (hidden((k + 3) % 4)) {
      start = k;
      break;
    }
  CWorldPoint run[5];
  std::size_t n = 0;
  for (int e = 0; e < 4; ++e) {
    const int k = (start + e) % 4, k1 = (k + 1) % 4;
    if (hidden(k)) {
      if (n >= 2) fn(static_cast<const CWorldPoint*>(run), n);
      n = 0;
      continue;
    }
    if (r.x[k] == r.x[k1] && r.y[k] == r.y[k1]) continue;
    if (n == 0) run[n++] = {r.x[k], r.y[k]};
    run[n++] = {r.x[k1], r.y[k1]};
  }
  if (n >= 2) fn(static_cast<const CWorldPoint*>(run), n);
}

template <class Fn>
void ForEachRun(const CSolid& r, const COutlineParams& p, Fn&& fn) {
  thread_local std::vector<CWorldPoint> room;
  if (r.IsFace()) {
    FaceRuns(r, [&](const CWorldPoint* run, std::size_t n) {
      CWorldPoint pts[5];
      for (std::size_t i = 0; i < n; ++i) pts[i] = p.m.Map(run[i]);
      HandFinite(pts, n, room, fn);
    });
    return;
  }
  CWorldPoint pts[5];
  const std::size_t n = SolidOutline(r, pts);
  for (std::size_t i = 0; i < n; ++i) pts[i] = p.m.Map(pts[i]);
  HandFinite(pts, n, room, fn);
}

// The corners in file order (the fourth when it was written); a face's distinct ones.
template <class Fn>
void ForEachGrip(const CSolid& r, Fn&& fn) {
  if (r.IsFace()) {
    for (int i = 0; i < 4; ++i) {
      bool again = false;
      for (int j = 0; j < i; ++j) again = again || (r.x[j] == r.x[i] && r.y[j] == r.y[i]);
      if (!again) fn(r.x[i], r.y[i]);
    }
    return;
  }
  const double sx = r.extrusionZ < 0.0 ? -1.0 : 1.0;
  const int n = r.hasFourth ? 4 : 3;
  for (int i = 0; i < n; ++i) fn(sx * r.x[i], r.y[i]);
}

}  // namespace view_detail

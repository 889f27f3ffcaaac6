#pragma once
// A run handed on without the points that are not finite (NaN, or past the double range
// after a map), so every run the outlines give is finite.
#include <cmath>
#include <cstddef>
#include <vector>

#include "geometry/curves/Flatten.h"

namespace view_detail {

// Every finite point of a run, handed on in one piece.
template <class Fn>
void HandFinite(const CWorldPoint* pts, std::size_t n, std::vector<CWorldPoint>& room, Fn& fn) {
  std::size_t k = 0;
  while (k < n && std::isfinite(pts[k].x) && std::isfinite(pts[k].y)) ++k;
  if (k == n) {
    if (n > 0) fn(pts, n);
    return;
  }
  room.assign(pts, pts + k);
  for (; k < n; ++k) {
    if (std::isfinite(pts[k].x) && std::isfinite(pts[k].y)) room.push_back(pts[k]);
  }
  if (!room.empty()) fn(room.data(), room.size());
}

}  // namespace view_detail

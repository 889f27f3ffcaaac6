#pragma once
// Leaders as runs: their vertices as one straight run (a spline leader, 72 = 1, too),
// in drawing coordinates (never mirrored); with the arrow flag (71) a closed
// arrowhead in a run of its own: its tip on the first vertex, pointing along the first
// segment (towards the first vertex from the next distinct one), CDxf::arrowSize long
// and a third of that wide. A size that is not finite and positive draws no arrowhead.
#include <cmath>
#include <cstddef>
#include <vector>

#include "view/outline/FiniteRun.h"
#include "view/outline/Outline.h"
#include "view/text/TextLayouts.h"

namespace view_detail {

// The arrowhead of r for an arrow of the given size: tip, one base corner, the other,
// the tip again; false when there is none.
bool LeaderArrow(const CLeader& r, double size, CWorldPoint out[4]);

// The arrow size of the drawing last prepared (view/text/TextLayouts.h).
inline double LeaderArrowSize() { return view_text::CTextLayouts::Shared().ArrowSize(); }

template <class Fn>
void ForEachRun(const CLeader& r, const COutlineParams& p, Fn&& fn) {
  thread_local std::vector<CWorldPoint> pts, room;
  const std::size_t n = std::min(r.vx.size(), r.vy.size());
  pts.resize(n);
  for (std::size_t i = 0; i < n; ++i) pts[i] = p.m.Map(r.vx[i], r.vy[i]);
  if (n >= 2) HandFinite(pts.data(), n, room, fn);
  CWorldPoint arrow[4];
  if (LeaderArrow(r, LeaderArrowSize(), arrow)) {
    for (CWorldPoint& q : arrow) q = p.m.Map(q);
    HandFinite(arrow, 4, room, fn);
  }
}

template <class Fn>
void ForEachGrip(const CLeader& r, Fn&& fn) {
  const std::size_t n = std::min(r.vx.size(), r.vy.size());
  for (std::size_t i = 0; i < n; ++i) fn(r.vx[i], r.vy[i]);
}

}  // namespace view_detail

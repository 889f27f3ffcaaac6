#pragma once
// Stand-ins for the outlines of texts, hatches, solids and leaders until their own
// (view/outline/{Text,Hatch,Solids,Leaders}.h) land: no runs, only the grips, so the
// walk, the picking and the markers of these kinds can be built and tested. This file
// goes when the real outlines come.
#include <cstddef>
#include <cstdint>

#include "drawing/Dxf.h"
#include "view/emit/Context.h"
#include "view/outline/Outline.h"

namespace view_detail {

// TEXT and ATTRIB are in their own coordinate system (mirrored when the extrusion
// points down); MTEXT in drawing coordinates.
template <class Fn>
void ForEachGrip(const CText& r, Fn&& fn) {
  const bool mirrored = r.extrusionZ < 0.0 && r.kind != CText::kMText;
  fn(mirrored ? -r.x : r.x, r.y);
}
template <class Fn>
void ForEachGrip(const CHatch& r, Fn&& fn) {
  const double sx = r.extrusionZ < 0.0 ? -1.0 : 1.0;
  for (const CHatchPath& path : r.paths) {
    if (path.isPolyline) {
      for (std::size_t j = 0, n = std::min(path.vx.size(), path.vy.size()); j < n; ++j)
        fn(sx * path.vx[j], path.vy[j]);
      continue;
    }
    for (const CHatchEdge& e : path.edges)
      if (e.type == CHatchEdge::kLine) {
        fn(sx * e.x0, e.y0);
        fn(sx * e.x1, e.y1);
      }
  }
}
template <class Fn>
void ForEachGrip(const CSolid& r, Fn&& fn) {
  const double sx = r.extrusionZ < 0.0 ? -1.0 : 1.0;
  for (int k = 0; k < 4; ++k) fn(sx * r.x[k], r.y[k]);
}
template <class Fn>
void ForEachGrip(const CLeader& r, Fn&& fn) {
  for (std::size_t j = 0, n = std::min(r.vx.size(), r.vy.size()); j < n; ++j) fn(r.vx[j], r.vy[j]);
}

template <class Fn>
void ForEachRun(const CText&, const COutlineParams&, Fn&&) {}
template <class Fn>
void ForEachRun(const CHatch&, const COutlineParams&, Fn&&) {}
template <class Fn>
void ForEachRun(const CSolid&, const COutlineParams&, Fn&&) {}
template <class Fn>
void ForEachRun(const CLeader&, const COutlineParams&, Fn&&) {}

// The top-level emitters: the markers on the grips.
template <class Sink>
void Emit(const CText& r, const CPaintContext& ctx, Sink& sink) {
  ForEachGrip(r, [&](double x, double y) { sink.Marker(ctx.map.PH(100.0 * x, 100.0 * y)); });
}
template <class Sink>
void Emit(const CHatch& r, const CPaintContext& ctx, Sink& sink) {
  ForEachGrip(r, [&](double x, double y) { sink.Marker(ctx.map.PH(100.0 * x, 100.0 * y)); });
}
template <class Sink>
void Emit(const CSolid& r, const CPaintContext& ctx, Sink& sink) {
  ForEachGrip(r, [&](double x, double y) { sink.Marker(ctx.map.PH(100.0 * x, 100.0 * y)); });
}
template <class Sink>
void Emit(const CLeader& r, const CPaintContext& ctx, Sink& sink) {
  ForEachGrip(r, [&](double x, double y) { sink.Marker(ctx.map.PH(100.0 * x, 100.0 * y)); });
}

}  // namespace view_detail

#pragma once
// Hatches: their boundary paths as outlines, culled on the hatch's box and path by
// path; markers on the polyline vertices and the edges' start points.
#include "view/emit/OutlineRuns.h"
#include "view/outline/Hatch.h"

namespace view_detail {

template <class Sink>
void Emit(const CHatch& r, const CPaintContext& ctx, Sink& sink) {
  EmitOutlineRecord(r, ctx, sink,
                    [](const CHatch& h, const COutlineParams& p, auto&& outside, auto&& fn) {
                      HatchRuns(h, p, outside, fn);
                    });
}

}  // namespace view_detail

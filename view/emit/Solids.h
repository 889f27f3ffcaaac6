#pragma once
// Solids and traces: their outline 1-2-4-3; markers on the corners.
#include "view/emit/OutlineRuns.h"
#include "view/outline/Solids.h"

namespace view_detail {

template <class Sink>
void Emit(const CSolid& r, const CPaintContext& ctx, Sink& sink) {
  EmitOutlineRecord(r, ctx, sink, [](const CSolid& s, const COutlineParams& p, auto&&, auto&& fn) {
    ForEachRun(s, p, fn);
  });
}

}  // namespace view_detail

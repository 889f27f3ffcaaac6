#pragma once
// Leaders: their vertices and arrowhead; markers on the vertices.
#include "view/emit/OutlineRuns.h"
#include "view/outline/Leaders.h"

namespace view_detail {

template <class Sink>
void Emit(const CLeader& r, const CPaintContext& ctx, Sink& sink) {
  EmitOutlineRecord(r, ctx, sink, [](const CLeader& l, const COutlineParams& p, auto&&, auto&& fn) {
    ForEachRun(l, p, fn);
  });
}

}  // namespace view_detail

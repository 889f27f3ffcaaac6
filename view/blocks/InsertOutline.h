#pragma once
// A reference's outline (view/outline/Outline.h): its grips, and the runs of every entity
// it draws.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "drawing/Dxf.h"
#include "view/ViewRecords.h"
#include "view/blocks/BlockWalk.h"
#include "view/blocks/ReferencePlan.h"
#include "view/outline/Curves.h"
#include "view/outline/Hatch.h"
#include "view/outline/Leaders.h"
#include "view/outline/Outline.h"
#include "view/outline/Solids.h"
#include "view/outline/Text.h"

namespace view_detail {

// The insertion point (mirrored with the reference); a dimension's definition point,
// then its text's middle.
template <class Fn>
void ForEachGrip(const CInsert& r, Fn&& fn) {
  if (r.IsDimension()) {
    fn(r.x, r.y);
    fn(r.tx, r.ty);
    return;
  }
  fn(r.extrusionZ < 0.0 ? -r.x : r.x, r.y);
}

// How many instances of a reference of theDrawing are drawn: the plan's count for one
// at the top level, every instance for one inside a block.
inline std::int64_t DrawnInstances(const CReferencePlan& plan, const CInsert& r) {
  const CDxf& d = theDrawing;
  if (r.space == 0)
    return plan.Reference(IndexInTable(r, static_cast<const CInsert*>(d.inserts), d.insertCount))
        .drawn;
  return InstanceMapsOf(r, plan.BlockDef(r.blockIndex)).Count();
}

namespace outline_detail {
template <class Fn>
struct CRunsOfReference {
  const COutlineParams& p;
  Fn& fn;
  int Instance(const CBlockPlan&, const CAffine2&) { return 1; }
  bool Nested(const CInsert&, const CAffine2&, std::string_view, std::int32_t, std::uint32_t,
              std::uint32_t*) {
    return true;
  }
  template <class R>
  void Entity(const R& rec, const CBlockEntry&, const CAffine2& m, std::string_view, std::int32_t,
              std::uint32_t, bool) {
    if constexpr (!std::is_same_v<R, CInsert>)
      ForEachRun(rec, COutlineParams{p.m * m, p.tol, p.pixel}, fn);
  }
  bool Stop() const { return false; }
};
}  // namespace outline_detail

// Every entity of the drawn instances, nested references expanded, in the walk order.
template <class Fn>
void ForEachRun(const CInsert& r, const COutlineParams& p, Fn&& fn) {
  const CReferencePlan& plan = ReferencePlanOf(theDrawing);
  outline_detail::CRunsOfReference<Fn> v{p, fn};
  WalkReference(theDrawing, plan, r, 0, DrawnInstances(plan, r), r.layer, 1, 0, v);
}

}  // namespace view_detail
